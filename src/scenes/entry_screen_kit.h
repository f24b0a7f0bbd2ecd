#pragma once
// The lower half of the bill payment and funds transfer screens: the hint arrow, the account
// and amount fields, the processing bubble, the keypad, the slip and the next button, all
// wired to the screen's two-field controller.
#include <string>

#include "game/services/TwoFieldEntry.h"
#include "scenes/scene_kit.h"

namespace kit {

// The fields are a finger high, 0.15 apart and just clear of the keypad beneath them.
constexpr Vec2 kEntryFieldSize{2.9f, 0.9f};
// The keypad at the foot of the screen, a hair right of the middle to keep clear of home.
constexpr float kEntryKeypadScale = 0.98f;
constexpr Vec3 kEntryKeypadAt{0.02f, -2.77f, 0};
// The fields' heights (the controllers point the hint arrow 0.75 above each).
constexpr float kAccountFieldY = 0.95f, kAmountFieldY = -0.1f;

struct EntryScreenLayout {
  float fieldX;  // the fields' middle: the hint arrow's x
  float accountY, amountY;
  Vec3 arrowAt;  // where the hint arrow starts
  Vec3 hintAt;   // the processing bubble
  Vec2 hintSize;
  float hintTextY;
  const char* hintWords;  // message id: "Paying your bill..."
  const char* slipWords;  // message id of what the slip says was done
  float textWidth;        // where screen words wrap
};

struct EntryField {
  GameObject* caption;
  GameObject* frame;  // takes stray presses over the field
};
struct EntryScreen {
  EntryField account, amount;
};

// `next` is the next button's action.
EntryScreen entryScreen(Scene& s, TwoFieldEntry* c, const EntryScreenLayout& layout,
                        KeypadActions actions, std::function<void()> next);

}  // namespace kit

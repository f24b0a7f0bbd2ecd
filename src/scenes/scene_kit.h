#pragma once
// Layout helpers shared by the scene builders: the UI kit's pictures, captions, buttons and
// panels, and the game's own pieces made of them (the keypad, the home button, the hints, the
// burst and the cue player), each placed in one call.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/media/DragHint.h"
#include "game/media/Effects.h"
#include "game/media/KeyGlow.h"
#include "game/media/VoicePlayer.h"
#include "game/media/WayBack.h"
#include "ui/kit.h"

namespace kit {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;

// The UI kit's pieces, for the scene builders that use this namespace.
namespace palette = ui::palette;
using ui::background;
using ui::button;
using ui::dimmer;
using ui::kReadableText;
using ui::Msg;
using ui::panel;
using ui::screenText;
using ui::sprite;
using ui::text;

// A confirmed account number on the service screens: its digits go and the field says it is
// done ("hidden1", inactive until shown), leaving its middle free for the hint arrow.
GameObject* doneMark(Scene& s, Vec3 fieldCentre);

struct Keypad {
  GameObject* panel = nullptr;
  std::vector<GameObject*> digits;  // key0 .. key9, indexed by digit
  GameObject* clear = nullptr;      // keyClear (backspace, yellow)
  GameObject* cancel = nullptr;     // keyCancel (red)
  GameObject* enter = nullptr;      // keyEnter (green)
};
struct KeypadActions {
  std::function<void(int)> digit;
  std::function<void()> clear, cancel, enter;
};
// The cash machine keypad: digits 1-9 in rows, 0 below, Cancel, Clear and Enter in a column
// at the right. `centre` is the middle of the panel, which is named `panelName`.
Keypad keypad(Scene& s, const std::string& panelName, Vec3 centre, int order, KeypadActions actions,
              GameObject* parent = nullptr);

// The sign of a wrong answer beside its words (a red disc with a white cross): the words
// alone do not reach a child who cannot read yet, nor the red one who cannot tell it.
GameObject* wrongMark(Scene& s, GameObject* message, Vec3 at);

// Cancel's cross and Clear's rubbing-out key sit at the left of their pictures, so that a
// child who cannot tell red from green (or read yet) still tells them apart: the word moves
// into the room beside the icon.
void wordBesideIcon(GameObject* key);

// The way back: every screen keeps its home button in the same place, the bottom left corner,
// one tap from the screen above.
constexpr Vec3 kHomePlace{-2.87f, -4.5f, 0};
constexpr Vec2 kHomeSize{0.9f, 0.9f};
constexpr int kHomeOrder = ui::order::home;
GameObject* homeButton(Scene& s, std::function<void()> onTap,
                       const std::string& name = "homeButton");
// The home button and the back key leading to `to`; `beforeLeaving` keeps what was earned and
// undoes what is half done. `backKey` false where the screen's controller answers the key.
WayBack* wayBack(Scene& s, const std::string& to, std::function<void()> beforeLeaving = {},
                 bool backKey = true);

// A lesson's Next: its own step, then the one moment a house panel may show (at most one
// every few minutes), the natural break between two lessons.
std::function<void()> thenBreak(std::function<void()> next);

// The hand "hintHand" that shows each drag (see-through until a step shows it), and the glow
// "keyGlow" that marks the key to press next after a few idle seconds.
DragHint* hintHand(Scene& s);
KeyGlow* keyGlow(Scene& s, int order);
// The pulse that marks what to tap or aim at, as a hint that rests. The object is built to
// rest a little under the pulse's size for its scene (looking just as it did, its picture,
// box and children made up for the scale), so that the pulse swells it rather than shrinks it.
ScaleBtnEffect* pulseHint(Scene& s, GameObject* o);

// The hint arrow "Arrow": always active, shown and hidden by its colour.
GameObject* hintArrow(Scene& s, Vec3 pos, bool shown = false, int order = 60);
// The particle burst "Hit".
GameObject* hitBurst(Scene& s, Vec3 pos);
// The run's cue player (its AudioScript with every clip set), made by the first scene that
// asks and kept across loads; and the voice with its speaker button, in the top right corner
// unless the screen has a better place for it.
GameObject* cuePlayer(Scene& s);

// A friendly stand-in for a scene that is not built yet.
void placeholder(Scene& s, const std::string& sceneName);

}  // namespace kit

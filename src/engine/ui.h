#pragma once
// Screen controls: buttons, pointer blockers, sliders, fill images.
#include <functional>
#include <string>

#include "engine/component.h"

namespace eng {

// Acts on release over itself while interactable. Its hit area is `size` (world units before
// the object's scale), or the object's sprite size when size is zero. A disabled button still
// takes the press that lands on it, as a real screen control does.
class Button : public Copyable<Button> {
 public:
  Button() = default;
  explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}
  std::function<void()> onClick;
  // A tap on the button while it is off (a lesson not yet open): it may answer softly.
  std::function<void()> onClickWhileOff;
  bool interactable = true;
  // Whether the front ends draw the button greyed while it is not interactable. A button the
  // game turns off to mark it as the one chosen clears this, so it keeps its colours (and the
  // game shows the choice some other way) while it still takes no taps.
  bool greyWhenOff = true;
  Vec2 size{0, 0};
  bool pressed() const { return pressed_; }

 private:
  friend class Engine;
  bool pressed_ = false;
};

// Takes presses over its area so that nothing beneath gets them (covers, dialogs, dimmers).
class PointerBlocker : public Copyable<PointerBlocker> {
 public:
  PointerBlocker() = default;
  explicit PointerBlocker(Vec2 size) : size(size) {}
  Vec2 size{0, 0};  // zero: the sprite's size
};

class Slider : public Copyable<Slider> {
 public:
  float minValue = 0, maxValue = 1;
  float value() const { return value_; }
  void setValue(float v) { value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
  Vec2 size{4, 0.5f};
  std::string trackPicture, fillPicture;
  int order = 0;

 private:
  float value_ = 0;
};

// A picture shown from its left edge up to fillAmount of its width.
class FillImage : public Copyable<FillImage> {
 public:
  float fillAmount() const { return fill_; }
  void setFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
  std::string picture;
  Vec2 size{4, 0.5f};
  Color color = Color::white();
  int order = 0;

 private:
  float fill_ = 1;
};

}  // namespace eng

#include "frontends/sdl/sdl_input.h"

#include <algorithm>

namespace mmsdl {

void InputRouter::setSizes(int windowW, int windowH, int pixelsW, int pixelsH) {
  winW_ = std::max(windowW, 1);
  winH_ = std::max(windowH, 1);
  pixW_ = std::max(pixelsW, 1);
  pixH_ = std::max(pixelsH, 1);
}

// Engine screens count pixels from the bottom-left corner, y up.
eng::Vec2 InputRouter::toScreen(float x, float y) const {
  float sx = static_cast<float>(pixW_) / winW_, sy = static_cast<float>(pixH_) / winH_;
  return {x * sx, static_cast<float>(pixH_) - y * sy};
}

eng::Vec2 InputRouter::fromFinger(float x, float y) const { return {x * pixW_, (1 - y) * pixH_}; }

void InputRouter::feedKey(const SDL_KeyboardEvent& k, eng::Engine& g) {
  // A key held down repeats as a stream of presses: a child leaning on it should not race the
  // focus across the screen or press one button ten times.
  if (k.repeat) return;
  const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
  switch (k.keysym.scancode) {
    case SDL_SCANCODE_TAB:
      g.keyDown(shift ? eng::Key::BackTab : eng::Key::Tab);
      break;
    case SDL_SCANCODE_LEFT:
      g.keyDown(eng::Key::Left);
      break;
    case SDL_SCANCODE_RIGHT:
      g.keyDown(eng::Key::Right);
      break;
    case SDL_SCANCODE_UP:
      g.keyDown(eng::Key::Up);
      break;
    case SDL_SCANCODE_DOWN:
      g.keyDown(eng::Key::Down);
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      g.keyDown(eng::Key::Enter);
      break;
    case SDL_SCANCODE_SPACE:
      g.keyDown(eng::Key::Space);
      break;
    default:
      break;
  }
}

bool InputRouter::feed(const SDL_Event& e, eng::Engine& g) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        g.pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        g.pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        g.pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        g.pointerDown(fromFinger(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        g.pointerMove(fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        g.pointerUp(fromFinger(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_KEYDOWN:
      feedKey(e.key, g);
      break;
    case SDL_KEYUP:
      // The back key acts as it is let go, as a phone's does.
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        g.keyDown(eng::Key::Escape);
      else if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        g.backKey();
      break;
    case SDL_WINDOWEVENT:
      // A press must not stay held once the window has lost the pointer.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && g.pointerHeld()) {
        fingerDown_ = false;
        g.pointerUp();
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace mmsdl

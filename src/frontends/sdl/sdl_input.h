#pragma once
// SDL events to the engine's one pointer and back key. Mouse and one finger drive the pointer
// (the mouse events SDL makes up from touches are dropped, so a tap counts once); the keys move
// and act on the focus (a switch interface sends Space or Enter); Escape and the platform's
// back key are the back key.
#include <SDL.h>

#include "engine/engine.h"

namespace mmsdl {

class InputRouter {
 public:
  // Window size in points (events) and drawable size in pixels (the engine's screen); they
  // differ on high-density screens.
  void setSizes(int windowW, int windowH, int pixelsW, int pixelsH);
  // Feeds one event to the engine; true when it asks the program to end.
  bool feed(const SDL_Event& e, eng::Engine& engine);
  eng::Vec2 toScreen(float windowX, float windowY) const;

 private:
  eng::Vec2 fromFinger(float x, float y) const;
  void feedKey(const SDL_KeyboardEvent& k, eng::Engine& engine);
  int winW_ = 1, winH_ = 1, pixW_ = 1, pixH_ = 1;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace mmsdl

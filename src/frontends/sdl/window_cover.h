#pragma once
// Whether the window is fully covered by others. SDL2 says when a window is minimised or
// hidden, but not when it is buried under other windows; on X11 the server tells us through
// visibility notices, which this asks for. Elsewhere (and under a compositor, which never
// reports a window covered) it simply never reports one.
#include <SDL.h>

#include <optional>

namespace mmsdl {

class WindowCover {
 public:
  explicit WindowCover(SDL_Window* window);
  // For an event about the window's cover: true when it became fully covered, false when any
  // of it shows again; nothing for other events.
  std::optional<bool> covered(const SDL_Event& e) const;

 private:
  bool listening_ = false;
};

}  // namespace mmsdl

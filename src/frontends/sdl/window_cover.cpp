#include "frontends/sdl/window_cover.h"

#include <SDL_syswm.h>

namespace mmsdl {

WindowCover::WindowCover(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return;
  // Added to what SDL already listens for, which it needs for everything else.
  XSelectInput(display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  listening_ = true;
#else
  (void)window;
#endif
}

std::optional<bool> WindowCover::covered(const SDL_Event& e) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!listening_ || e.type != SDL_SYSWMEVENT || !e.syswm.msg ||
      e.syswm.msg->subsystem != SDL_SYSWM_X11)
    return std::nullopt;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != VisibilityNotify) return std::nullopt;
  return x.xvisibility.state == VisibilityFullyObscured;
#else
  (void)e;
  return std::nullopt;
#endif
}

}  // namespace mmsdl

#include "platform/sdl/sdl_app.h"

#include <cstdio>

namespace mmsdl {

int runWindow(const AppOptions&) {
  std::fprintf(stderr, "money-machines: the window is not built yet\n");
  return 1;
}

int runScreenshot(const AppOptions&) {
  std::fprintf(stderr, "money-machines: screenshots are not built yet\n");
  return 1;
}

}  // namespace mmsdl

#pragma once
// The headless driver's options with the real game handed over, as the program does it.
#include "app/game.h"
#include "frontends/headless/game_driver.h"

namespace mm::test {

inline GameDriver::Options options() {
  GameDriver::Options o;
  o.game = app::game();
  return o;
}

}  // namespace mm::test

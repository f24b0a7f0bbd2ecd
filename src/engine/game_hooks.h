#pragma once
// What a front end is handed to run: the game's installer and its per-run reset. Front ends
// never know the game itself; the program's assembly (src/app) fills these in.
#include <functional>

namespace eng {

class Engine;

struct GameHooks {
  // Registers the build list and the game's start-up hooks on a new engine.
  std::function<void(Engine&)> install;
  // Puts every process-wide value of the game back to how a new run of the program starts.
  std::function<void()> resetProcessState;
};

}  // namespace eng

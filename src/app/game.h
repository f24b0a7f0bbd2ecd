#pragma once
// The game on top of the engine, as the front ends are handed it: the build list, the start-up
// hooks and the process-wide state of one run.
#include "engine/game_hooks.h"

namespace app {

// Registers the build list and the game's start-up hooks on an engine.
void install(eng::Engine& engine);

// Puts every process-wide value of the game back to how a new run of the program starts
// (the shared static values, the machine-state flags, published instances). A real run gets
// this for free; tests that play several "runs" in one process call it between them.
void resetProcessState();

// Both of the above, ready to hand to a front end.
eng::GameHooks game();

}  // namespace app

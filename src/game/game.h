#pragma once
// The game on top of the engine: the build list and the process-wide state of one run.
namespace eng {
class Engine;
}

namespace game {

// Registers the build list and the game's start-up hooks on an engine.
void install(eng::Engine& engine);

// Puts every process-wide value of the game back to how a new run of the program starts
// (the shared static values, the machine-state flags, published instances). A real run gets
// this for free; tests that play several "runs" in one process call it between them.
void resetProcessState();

}  // namespace game

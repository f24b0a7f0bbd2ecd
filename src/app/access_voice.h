#pragma once
#include "engine/engine.h"

namespace app {

// Hands the focus route the game's one voice: it names the focus for a child who asked for
// that, and tells the page what the voice is saying for a screen reader to read.
void installAccessVoice(eng::Engine& engine);

}  // namespace app

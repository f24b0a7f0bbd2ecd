// An include that climbs out of its folder reaches the game from anywhere, include roots or not:
// this header itself sees only the engine, so without the fence the probe would build.
#include "../../src/game/media/Basics.h"

// The engine knows nothing of the game.
#include "game/media/AudioScript.h"

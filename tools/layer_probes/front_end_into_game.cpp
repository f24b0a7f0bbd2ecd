// A front end is handed the game; it never includes it.
#include "game/shell/GameConfig.h"

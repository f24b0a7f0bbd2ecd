// The desktop front end is handed the game too.
#include "app/game.h"

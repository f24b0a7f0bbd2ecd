// The scenes do not know how the program is assembled.
#include "app/game.h"

// The engine knows nothing of the UI kit: the palette and the bands are the game's look.
#include "ui/kit.h"

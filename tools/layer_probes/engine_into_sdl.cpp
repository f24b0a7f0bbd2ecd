// The engine knows nothing of SDL.
#include <SDL.h>

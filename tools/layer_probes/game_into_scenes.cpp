// The shell must not know the scenes that lay it out.
#include "scenes/scene_kit.h"

// Control: the shell may use the sound cues.
#include "game/media/AudioScript.h"

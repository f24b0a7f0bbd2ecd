#include "game/withdrawal/screwUntie.h"

#include "game/withdrawal/withDrawlController_t.h"

void screwUntie::screwDone(withDrawlController_t& controller) { controller.Untie(); }

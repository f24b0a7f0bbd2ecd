#include "game/withdrawal/screwTie.h"

#include "game/withdrawal/withDrawlController_t.h"

void screwTie::screwDone(withDrawlController_t& controller) { controller.Tie(); }

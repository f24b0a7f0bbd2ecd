#include "game/withdrawal/cashDrag.h"

#include "engine/game_object.h"
#include "game/withdrawal/withDrawlController_t.h"

void cashDrag::placed(withDrawlController_t& controller, eng::GameObject* shadow) {
  controller.cashPlaced(shadow);
}

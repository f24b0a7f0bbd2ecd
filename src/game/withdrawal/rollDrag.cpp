#include "game/withdrawal/rollDrag.h"

#include "engine/game_object.h"
#include "game/withdrawal/withDrawlController_t.h"

void rollDrag::placed(withDrawlController_t& controller, eng::GameObject* shadow) {
  controller.receiptPlaced(shadow);
}

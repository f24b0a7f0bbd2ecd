#include "game/withdrawal/rollDrag.h"

#include "game/withdrawal/withDrawlController_t.h"

void rollDrag::placed(withDrawlController_t& controller, eng::GameObject* shadow) {
  controller.receiptPlaced(shadow);
}

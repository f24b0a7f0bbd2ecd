#pragma once
#include "game/withdrawal/shadowDrag.h"

// Drags the receipt roll onto "rollShadow"; placing it calls receiptPlaced.
class rollDrag : public shadowDrag {
 protected:
  void placed(withDrawlController_t& controller, eng::GameObject* shadow) override;
};

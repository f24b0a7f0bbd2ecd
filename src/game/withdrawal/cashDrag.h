#pragma once
#include "game/withdrawal/shadowDrag.h"

// Drags the cash bundle onto "cashShadow"; placing it calls cashPlaced.
class cashDrag : public shadowDrag {
 protected:
  void placed(withDrawlController_t& controller, eng::GameObject* shadow) override;
};

#pragma once
// What to do next at a vending machine, in words (and so in the voice): put a coin in, key in
// a code, or take the product from the tray. It reads the machine's state each frame and
// shows the one instruction that fits, none while a product falls or the machine is done.
#include "engine/engine.h"

class vendingController_t;

class VendingSteps : public eng::Component {
 public:
  vendingController_t* machine = nullptr;
  eng::GameObject* insertCoin = nullptr;
  eng::GameObject* pickCode = nullptr;
  eng::GameObject* takeTreat = nullptr;

  void Update() override;
};

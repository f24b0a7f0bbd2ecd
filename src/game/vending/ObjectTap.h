#pragma once
// Taking a bought product out of the tray: one tap brings it forward to the middle of the
// screen with the glow behind it and the big celebration, then it flies away and the machine
// is ready for the next coin. Attached by vendingController_t once the product lies in the tray.
#include "engine/engine.h"

class ObjectTap : public eng::Component {
 public:
  void Start() override;
  void OnPointerDown(const eng::PointerEvent&) override;

 private:
  void flyAway();
};

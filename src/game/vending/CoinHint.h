#pragma once
// Shows a small child where a purchase starts: while the machine waits for a coin, the purse
// pulses and an arrow beside it bobs towards it with each pulse (twice, then both keep still,
// the arrow still pointing). Both go as soon as a coin is on its way and come back when the
// machine waits for the next one. It only watches the controller.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class ScaleBtnEffect;
class vendingController_t;

class CoinHint : public eng::Component {
 public:
  vendingController_t* machine = nullptr;
  eng::GameObject* arrow = nullptr;  // points at the purse (this component's object)

  // Whether the machine is waiting for a coin and nothing else has the child's eye (the
  // machine is not dimmed for a presented product or the next button).
  static bool waitingForCoin(const vendingController_t& machine);
  bool showing() const { return showing_; }

  void declareReferences(eng::References& r) const override {
    r.require("machine", machine);
    r.require("arrow", arrow);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void show();
  void hide();
  bool showing_ = false;
  void bob(bool on);
  ScaleBtnEffect* pulse_ = nullptr;
  bool bobbing_ = false;
  eng::Vec3 arrowHome_{};
};

#pragma once
// The child's purse on a cash machine screen once the money is the child's own, with what it
// holds written in the currency; before that it is not there. Where the screen later opens
// something over the purse's place (the login's keypad), the purse makes way for it.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"

class PurseShow : public eng::Component {
 public:
  eng::GameObject* purse = nullptr;
  eng::TextLabel* amount = nullptr;
  eng::GameObject* makesWayFor = nullptr;  // optional

  void declareReferences(eng::References& r) const override {
    r.require("purse", purse);
    r.require("amount", amount);
  }
  void Start() override;
  void Update() override;

 private:
  bool on_ = false;
};

#pragma once
// The balance inquiry and the statement: a hands-off transaction that ends with the slip. In
// scene "BalanceInquiry" the slip tells the balance; in any other scene it is the statement.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"

class miniControllerr_t : public eng::Component {
 public:
  eng::GameObject* nextButton = nullptr;
  eng::GameObject* slip = nullptr;
  eng::GameObject* info = nullptr;
  eng::TextLabel* balanceTxt = nullptr;

  void declareReferences(eng::References& r) const override {
    r.require("nextButton", nextButton);
    r.require("slip", slip);
    r.require("info", info);
    // Only the balance slip tells a figure.
    if (gameObject().engine().sceneName() == "BalanceInquiry") r.require("balanceTxt", balanceTxt);
  }
  void Start() override;
  void nextScene();
  eng::Routine waitForSlip();
};

#pragma once
// Fast cash: one press on an amount button takes out one banknote of that amount, then the
// slip and the next button come out.
#include <string>

#include "engine/engine.h"

class fastCashController_t : public eng::Component {
 public:
  static inline eng::Published<fastCashController_t> obj;

  eng::TextLabel* pinTxt = nullptr;
  eng::GameObject* padButton = nullptr;
  eng::GameObject* oneHundred = nullptr;
  eng::GameObject* fifty = nullptr;
  eng::GameObject* twenty = nullptr;
  eng::GameObject* ten = nullptr;
  eng::GameObject* textLid = nullptr;
  eng::GameObject* textLid1 = nullptr;
  eng::GameObject* slip = nullptr;
  eng::GameObject* nextButton = nullptr;
  // Backspace and cancel, which have nothing left to do once the cash is out.
  eng::GameObject* clearKey = nullptr;
  eng::GameObject* cancelKey = nullptr;

  bool stopPressing = false;
  int value = 0;
  int prefix = 0;
  int postfix = 0;

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("padButton", padButton);
    r.require("oneHundred", oneHundred);
    r.require("fifty", fifty);
    r.require("twenty", twenty);
    r.require("ten", ten);
    r.require("textLid", textLid);
    r.require("textLid1", textLid1);
    r.require("slip", slip);
    r.require("nextButton", nextButton);
  }
  void Start() override;
  void OnDestroy() override;

  void EnterPin(const std::string& val);
  void clear();
  void Cancel();
  void nextScene();
  void Enter();

  eng::Routine generate100();
  eng::Routine generate50();
};

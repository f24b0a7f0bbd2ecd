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

  bool stopPressing = false;
  int value = 0;
  int prefix = 0;
  int postfix = 0;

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

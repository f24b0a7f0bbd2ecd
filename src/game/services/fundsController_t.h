#pragma once
// Funds transfer: press the transfer button, type any 4-digit account number and any 3-digit
// amount; the slip comes out. Nothing is compared: every full entry is accepted.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/card/HintArrow.h"

class fundsController_t : public eng::Component, public HintArrowUser {
 public:
  static inline fundsController_t* obj = nullptr;

  static constexpr size_t kAccountDigits = 4;
  static constexpr size_t kAmountDigits = 3;

  eng::TextLabel* pinTxt = nullptr;
  eng::TextLabel* pinSterics = nullptr;
  eng::TextLabel* pinTxt2 = nullptr;
  eng::TextLabel* pinSterics2 = nullptr;
  eng::GameObject* padButton = nullptr;
  eng::GameObject* slip = nullptr;
  eng::GameObject* hint = nullptr;
  eng::GameObject* hidden1 = nullptr;
  eng::GameObject* hidden2 = nullptr;
  eng::GameObject* nextButton = nullptr;
  eng::GameObject* enterButton = nullptr;
  eng::GameObject* amountField = nullptr;
  eng::GameObject* amountTxt = nullptr;
  eng::GameObject* accountField = nullptr;
  eng::GameObject* accountTxt = nullptr;
  std::vector<eng::GameObject*> ArrayOfPadButtons;
  int numberOfClicks = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MenueButton();
  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  void nextScene();
  eng::Routine wiatForTansection();
};

#pragma once
// Bill payment: pick a bill, type its account number, then its amount; both must match the
// bill. The slip comes out and the bill menu comes back for the next bill.
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/card/HintArrow.h"

class billController_t : public eng::Component, public HintArrowUser {
 public:
  static inline billController_t* obj = nullptr;

  // The bills the menu offers, by bill number: the account number and the amount on each.
  struct Bill {
    const char* account;
    const char* amount;
  };
  static constexpr std::array<Bill, 4> kBills{
      {{"1243", "100"}, {"2000", "150"}, {"2500", "200"}, {"3000", "300"}}};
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
  eng::GameObject* optionButttons = nullptr;
  eng::GameObject* amountField = nullptr;
  eng::GameObject* amountTxt = nullptr;
  eng::GameObject* accountField = nullptr;
  eng::GameObject* accountTxt = nullptr;
  eng::GameObject* invalidAmount = nullptr;
  eng::GameObject* invalidAccountNumber = nullptr;
  std::vector<eng::GameObject*> arrayOfBill;
  std::vector<eng::GameObject*> ArrayOfPadButtons;
  int numberOfClicks = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MenueButton(int buttonNumber);
  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  void nextScene();
  eng::Routine wiatForTansection();
};

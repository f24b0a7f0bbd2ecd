#pragma once
// What the bill payment and the funds transfer screens share: an account field and an amount
// field typed on one keypad, the account first. The two controllers add their own rules (bill
// payment checks both entries against the bill; a transfer takes any full entry).
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/card/HintArrow.h"

namespace services {
using eng::show;
inline void enable(eng::GameObject* button, bool on) {
  if (auto* b = button->GetComponent<eng::Button>()) b->interactable = on;
}
}  // namespace services

class TwoFieldEntry : public eng::Component, public HintArrowUser {
 public:
  static constexpr size_t kAccountDigits = 4;
  static constexpr size_t kAmountDigits = 3;

  eng::TextLabel* pinTxt = nullptr;       // the account number typed
  eng::TextLabel* pinSterics = nullptr;   // the account number shown
  eng::TextLabel* pinTxt2 = nullptr;      // the amount typed
  eng::TextLabel* pinSterics2 = nullptr;  // the amount shown
  eng::GameObject* padButton = nullptr;
  eng::GameObject* slip = nullptr;
  eng::TextLabel* slipAmount = nullptr;  // the amount paid or sent, as money, on the slip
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
  // The digits the amount field takes: more where a currency's amounts are scaled (a bill of
  // 100 is 10000 yen to type).
  size_t amountDigits = kAmountDigits;

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("pinSterics", pinSterics);
    r.require("pinTxt2", pinTxt2);
    r.require("pinSterics2", pinSterics2);
    r.require("padButton", padButton);
    r.require("slip", slip);
    r.require("slipAmount", slipAmount);
    r.require("hint", hint);
    r.require("hidden1", hidden1);
    r.require("hidden2", hidden2);
    r.require("nextButton", nextButton);
    r.require("enterButton", enterButton);
    r.require("amountField", amountField);
    r.require("amountTxt", amountTxt);
    r.require("accountField", accountField);
    r.require("accountTxt", accountTxt);
    r.require("ArrayOfPadButtons", ArrayOfPadButtons);
  }
  void Update() override;
  // Writes the amount typed on the slip, as money: the digits stay digits until entered.
  void writeSlipAmount();

 protected:
  // A digit into the field being typed; a full field locks the digits and frees Enter.
  void typeDigit(int val);
  // The last digit of the field being typed goes; the digits open again.
  void eraseDigit();
  // Both fields empty, the keypad away, the account field next; `accountTappable` says
  // whether a tap on the account field opens the keypad again.
  void resetEntry(bool accountTappable);
  // The account is taken: its digits give way to the done mark and the amount comes next,
  // with the arrow at (arrowX, arrowY).
  void toAmountField(float arrowX, float arrowY);
  // Both entries taken: the fields and keypad go and the processing bubble shows.
  void startProcessing();
  // The voice says what to type next (the fields have no words of their own for it).
  static void sayStep(const char* id);
  // Turns a field's tap box on or off, found even while hidden: the end of a payment
  // switches the fields off after the amount step has already hidden them.
  static void fieldBox(const char* name, bool on);
};

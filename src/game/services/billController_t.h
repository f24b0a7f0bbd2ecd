#pragma once
// Bill payment: pick a bill, type its account number, then its amount; both must match the
// bill. The slip comes out and the bill menu comes back for the next bill.
#include <array>
#include <vector>

#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "game/services/TwoFieldEntry.h"

class billController_t : public TwoFieldEntry {
 public:
  // Where the hint arrow points down at the account field and at the amount field.
  static constexpr eng::Vec3 kAccountArrow{-0.09f, 1.7f, 0};
  static constexpr eng::Vec3 kAmountArrow{-0.09f, 0.65f, 0};
  static inline eng::Published<billController_t> obj;

  // The bills the menu offers, by bill number: the account number and the amount on each.
  struct Bill {
    const char* account;
    const char* amount;
  };
  static constexpr std::array<Bill, 4> kBills{
      {{"1243", "100"}, {"2000", "150"}, {"2500", "200"}, {"3000", "300"}}};

  // The digits that pay bill n in the current currency.
  static std::string amountToType(int n);

  eng::GameObject* optionButttons = nullptr;
  eng::GameObject* invalidAmount = nullptr;
  eng::GameObject* invalidAccountNumber = nullptr;
  std::vector<eng::GameObject*> arrayOfBill;

  void declareReferences(eng::References& r) const override {
    TwoFieldEntry::declareReferences(r);
    r.require("optionButttons", optionButttons);
    r.require("invalidAmount", invalidAmount);
    r.require("invalidAccountNumber", invalidAccountNumber);
    r.require("arrayOfBill", arrayOfBill);
  }
  void Start() override;
  void OnDestroy() override;

  void MenueButton(int buttonNumber);
  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  void nextScene();
  eng::Routine wiatForTansection();
};

#pragma once
// The parents' area's page "What your child can do": each money step as a grown-up would say
// it (with the school curriculum's line where one fits), whether the child can do it yet and
// since when; holding the child on one step or following the child ("holdStep", -1 follows);
// the daily pocket money ("allowance", in the currency's own amounts before its scale); a
// top-up of the child's account; and opening every lesson. Nothing of it leaves the device.
#include <string>
#include <vector>

#include "engine/engine.h"

class parentsAreaController;

class parentsChild : public eng::Component {
 public:
  // Set in the scene.
  parentsAreaController* area = nullptr;
  eng::GameObject* panel = nullptr;
  std::vector<eng::TextLabel*> steps;   // one line for each step the panel has room for
  std::vector<eng::TextLabel*> states;  // beside each: since when, or not yet
  eng::TextLabel* holdValue = nullptr;
  eng::TextLabel* allowanceValue = nullptr;
  eng::TextLabel* account = nullptr;
  eng::TextLabel* topUpValue = nullptr;
  eng::TextLabel* status = nullptr;

  static constexpr int kAllowanceDefault = 20, kAllowanceStep = 5, kAllowanceMost = 100;
  static constexpr int kTopUp = 10;  // of the game's own amounts, times the scale

  void declareReferences(eng::References& r) const override;
  void Update() override;

  void Show();
  void Close();
  // Follow the child, then stay on the first step, the second ... and follow again.
  void NextHold();
  void ChangeAllowance(int steps);
  void TopUp();
  void OpenAll();

  // A day (days since 1970-01-01) as the catalog's date pattern writes it.
  static std::string dateText(long long day);
  // The stored hold, -1 when the child is followed.
  static int hold();

 private:
  void refresh();
  std::string shownIn_;
};

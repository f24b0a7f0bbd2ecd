#pragma once
// The parents' area's page "What your child can do": each money step as a grown-up would say
// it, with the school curriculum's line it follows, whether the child can do it yet and since
// when, a few steps at a time; holding the child on one step or following the child; opening
// every lesson. Beside it, the pocket money panel: the daily pocket money the cash machine pays
// at most and a top-up of the child's account. Nothing of it leaves the device; the steps and
// the money are read and set through childSkills.
#include <string>
#include <vector>

#include "engine/engine.h"

class parentsAreaController;

class parentsChild : public eng::Component {
 public:
  // Set in the scene.
  parentsAreaController* area = nullptr;
  eng::GameObject* panel = nullptr;
  struct StepRow {
    eng::TextLabel* words = nullptr;       // "1. Counts coins of one kind ..."
    eng::TextLabel* curriculum = nullptr;  // the curriculum line, or the skill in plain words
    eng::TextLabel* state = nullptr;       // since when, or not yet
  };
  std::vector<StepRow> rows;        // one page of steps
  eng::TextLabel* shown = nullptr;  // which steps the page shows, of how many
  eng::GameObject* moreSteps = nullptr;
  eng::TextLabel* holdValue = nullptr;
  eng::TextLabel* status = nullptr;
  // The pocket money panel.
  eng::GameObject* moneyPanel = nullptr;
  eng::TextLabel* allowanceValue = nullptr;
  eng::TextLabel* account = nullptr;
  eng::TextLabel* topUpValue = nullptr;
  eng::TextLabel* moneyStatus = nullptr;

  static constexpr int kAllowanceStep = 5, kAllowanceMost = 100;
  static constexpr int kTopUp = 10;  // of the game's own amounts, times the scale

  void declareReferences(eng::References& r) const override;
  void Update() override;

  void Show();
  void Close();
  // The next few steps, and from the first again after the last.
  void NextPage();
  // Follow the child, then stay on the first step, the second ... and follow again.
  void NextHold();
  void OpenAll();

  void ShowMoney();
  void CloseMoney();
  void ChangeAllowance(int steps);
  void TopUp();

 private:
  void refresh();
  int page_ = 0;
  std::string shownIn_;
};

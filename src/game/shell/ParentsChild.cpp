#include "game/shell/ParentsChild.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/references.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/ChildSkills.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/parentsAreaController.h"

void parentsChild::declareReferences(eng::References& r) const {
  for (auto [field, ref] : {std::pair<const char*, const void*>{"area", area},
                            {"panel", panel},
                            {"shown", shown},
                            {"moreSteps", moreSteps},
                            {"holdValue", holdValue},
                            {"status", status},
                            {"moneyPanel", moneyPanel},
                            {"allowanceValue", allowanceValue},
                            {"account", account},
                            {"topUpValue", topUpValue},
                            {"moneyStatus", moneyStatus}})
    r.require(field, ref);
  if (rows.empty()) r.require("rows", nullptr);
  for (const auto& row : rows) {
    r.require("rows.words", row.words);
    r.require("rows.curriculum", row.curriculum);
    r.require("rows.state", row.state);
  }
}

void parentsChild::Update() {
  // Written anew in a language chosen meanwhile.
  if ((panel->activeSelf() || moneyPanel->activeSelf()) &&
      shownIn_ != gameObject().engine().catalog().language())
    refresh();
}

void parentsChild::refresh() {
  const auto steps = childSkills::report();
  const int perPage = static_cast<int>(rows.size());
  const int all = static_cast<int>(steps.size());
  if (page_ * perPage >= all) page_ = 0;
  const int first = page_ * perPage;
  for (int i = 0; i < perPage; ++i) {
    auto& row = rows[static_cast<size_t>(i)];
    const int at = first + i;
    const bool has = at < all;
    for (auto* l : {row.words, row.curriculum, row.state}) l->gameObject().SetActive(has);
    if (!has) continue;
    const auto& s = steps[static_cast<size_t>(at)];
    const auto& catalog = gameObject().engine().catalog();
    row.words->setMessage("parents.stepLine",
                          {{"n", std::to_string(at + 1)}, {"skill", catalog.text(s.wordsKey)}});
    row.curriculum->setMessage(s.curriculumKey);
    const eng::TextArgs when{{"date", s.reached ? childSkills::dateText(s.reachedDay) : ""}};
    if (!s.reached)
      row.state->setMessage("parents.stepNotYet");
    else if (s.mastered)
      row.state->setMessage("parents.stepDone", when);
    else if (s.current)
      row.state->setMessage("parents.stepNow", when);
    else
      row.state->setMessage("parents.stepReached", when);
  }
  shown->setMessage("parents.stepsShown", {{"from", std::to_string(first + 1)},
                                           {"to", std::to_string(std::min(all, first + perPage))},
                                           {"all", std::to_string(all)}});
  moreSteps->SetActive(all > perPage);

  const int held = childSkills::hold();
  if (held < 0)
    holdValue->setMessage("parents.follow");
  else
    holdValue->setMessage("parents.stayOn", {{"step", std::to_string(held + 1)}});
  parentsAreaController::showChosen(holdValue, held >= 0);

  allowanceValue->setMessage("");
  allowanceValue->text = eng::MoneyText(childMoney::allowance());
  // Amounts said as money ("ten dollars"), not digit by digit, where the voice names them.
  account->setMessage("parents.account",
                      VoicePlayer::moneyArgs("amount", childSkills::balances().account));
  topUpValue->setMessage("parents.topUp",
                         VoicePlayer::moneyArgs("amount", childMoney::scaled(kTopUp)));
  shownIn_ = gameObject().engine().catalog().language();
}

void parentsChild::Show() {
  page_ = 0;
  status->setMessage("parents.childNote");
  refresh();
  area->showPanel(panel, true);
}

void parentsChild::Close() { area->showPanel(panel, false); }

void parentsChild::NextPage() {
  playCue(0);
  ++page_;
  refresh();
}

void parentsChild::NextHold() {
  playCue(0);
  // Only the vending machines' steps can be held: the cash machine's climb on their own.
  int vending = 0;
  for (const auto& s : childSkills::report()) vending += s.atCashMachine ? 0 : 1;
  const int next = childSkills::hold() + 1;
  childSkills::setHold(next < vending ? next : -1);
  refresh();
}

void parentsChild::OpenAll() {
  playCue(0);
  grownUp::openEverything();
  status->setMessage("parents.openAllDone");
  refresh();
}

void parentsChild::ShowMoney() {
  moneyStatus->setMessage("parents.allowanceNote");
  refresh();
  // In the child's page's place, and back to it when closed.
  panel->SetActive(false);
  area->showPanel(moneyPanel, true);
}

void parentsChild::CloseMoney() {
  area->showPanel(moneyPanel, false);
  refresh();
  panel->SetActive(true);
}

void parentsChild::ChangeAllowance(int steps) {
  playCue(0);
  childSkills::setAllowance(std::clamp(childSkills::allowance() + steps * kAllowanceStep,
                                       kAllowanceStep, kAllowanceMost));
  refresh();
}

void parentsChild::TopUp() {
  playCue(0);
  if (childSkills::topUp(kTopUp))
    moneyStatus->setMessage("parents.toppedUp",
                            {{"amount", eng::MoneyText(childMoney::scaled(kTopUp))}});
  else
    moneyStatus->setMessage("parents.accountFull");
  refresh();
}

#include "game/shell/ParentsChild.h"

#include <algorithm>

#include "engine/money.h"
#include "game/media/AudioScript.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"
#include "game/shell/parentsAreaController.h"

namespace {

constexpr const char* kRecord = "skills.vending";

struct Civil {
  long long year;
  unsigned month, day;
};

// The date of the proleptic Gregorian calendar that is `days` after 1970-01-01.
Civil civilFromDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

std::string amountText(money::Amount a) {
  auto& e = eng::Engine::current();
  // The child's money is kept in the ledger's currency: written in it, whatever the default.
  return e.money().text(childMoney::currencyData(), e.catalog().language(), a);
}

// A step as a grown-up would say it, in the game's language.
std::string skillText(const ladder::Step& s) {
  const auto& c = eng::Engine::current().catalog();
  if (s.name == "count") return c.text("parents.stepCount", {{"amount", amountText(s.to)}});
  if (s.name == "makeMinor") {
    const auto& names = childMoney::currencyData().namesIn(c.language());
    return c.text("parents.stepMinor", {{"minor", names.minorOther}});
  }
  if (s.name.rfind("make", 0) == 0)
    return c.text("parents.stepMake", {{"amount", amountText(s.to)}});
  if (s.name == "change") return c.text("parents.stepChange");
  return c.text("parents.stepSave");
}

}  // namespace

void parentsChild::declareReferences(eng::References& r) const {
  r.require("area", area);
  r.require("panel", panel);
  for (auto* l : steps) r.require("steps", l);
  for (auto* l : states) r.require("states", l);
  r.require("holdValue", holdValue);
  r.require("allowanceValue", allowanceValue);
  r.require("account", account);
  r.require("topUpValue", topUpValue);
  r.require("status", status);
}

void parentsChild::Update() {
  // Written anew in a language chosen meanwhile.
  if (panel->activeSelf() && shownIn_ != gameObject().engine().catalog().language()) refresh();
}

std::string parentsChild::dateText(long long day) {
  const Civil c = civilFromDays(day);
  return eng::Engine::current().catalog().text("parents.date", {{"day", std::to_string(c.day)},
                                                                {"month", std::to_string(c.month)},
                                                                {"year", std::to_string(c.year)}});
}

int parentsChild::hold() { return std::max(-1, eng::Prefs().GetInt("holdStep", -1)); }

void parentsChild::refresh() {
  const auto& ladder = ladder::of(childMoney::currency());
  skills::Record record;
  if (!skills::decode(eng::Prefs().GetString(kRecord), record)) record = {};
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool has = i < ladder.size();
    steps[i]->gameObject().SetActive(has);
    states[i]->gameObject().SetActive(has);
    if (!has) continue;
    const int step = static_cast<int>(i);
    steps[i]->setMessage("parents.stepLine",
                         {{"n", std::to_string(i + 1)}, {"skill", skillText(ladder[i])}});
    if (auto m = record.mastered.find(step); m != record.mastered.end())
      states[i]->setMessage("parents.stepDone", {{"date", dateText(m->second.day)}});
    else if (auto r = record.reached.find(step); r != record.reached.end())
      states[i]->setMessage("parents.stepNow", {{"date", dateText(r->second)}});
    else
      states[i]->setMessage("parents.stepNotYet");
  }
  const int held = hold();
  if (held < 0)
    holdValue->setMessage("parents.follow");
  else
    holdValue->setMessage("parents.stayOn", {{"step", std::to_string(held + 1)}});
  parentsAreaController::showChosen(holdValue, held >= 0);
  allowanceValue->setMessage("");
  allowanceValue->text = amountText(childMoney::allowance());
  account->setMessage("parents.account", {{"amount", amountText(childMoney::balances().account)}});
  topUpValue->setMessage("parents.topUp", {{"amount", amountText(childMoney::scaled(kTopUp))}});
  shownIn_ = gameObject().engine().catalog().language();
}

void parentsChild::Show() {
  status->setMessage("parents.childNote");
  refresh();
  area->showPanel(panel, true);
}

void parentsChild::Close() { area->showPanel(panel, false); }

void parentsChild::NextHold() {
  playCue(0);
  const int count = static_cast<int>(ladder::of(childMoney::currency()).size());
  int next = hold() + 1;
  if (next >= count) next = -1;
  eng::Prefs().SetInt("holdStep", next);
  refresh();
}

void parentsChild::ChangeAllowance(int steps) {
  playCue(0);
  long long now = eng::Prefs().GetInt("allowance", kAllowanceDefault);
  now = std::clamp<long long>(now + steps * kAllowanceStep, kAllowanceStep, kAllowanceMost);
  eng::Prefs().SetInt("allowance", static_cast<int>(now));
  refresh();
}

void parentsChild::TopUp() {
  playCue(0);
  const money::Amount amount = childMoney::scaled(kTopUp);
  // The account opens first where the money steps have begun, so the gift comes on top.
  childMoney::balances();
  if (childMoney::ledger().record(money::Change::topUp, amount, childMoney::today()))
    status->setMessage("parents.toppedUp", {{"amount", amountText(amount)}});
  else
    status->setMessage("parents.accountFull");
  refresh();
}

void parentsChild::OpenAll() {
  playCue(0);
  grownUp::openEverything();
  status->setMessage("parents.openAllDone");
  refresh();
}

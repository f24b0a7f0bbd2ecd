#include "game/shell/ChildSkills.h"

#include "engine/engine.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"

namespace childSkills {

namespace {

constexpr int kMostUnits = 1000;

struct Words {
  const char* name;
  const char* words;
  const char* curriculum;
};
// The ids are spelled out so that the catalog's check finds every one of them in the code.
constexpr Words kWords[] = {
    {"count", "skills.step.count", "skills.curriculum.count"},
    {"make10", "skills.step.make10", "skills.curriculum.make10"},
    {"make20", "skills.step.make20", "skills.curriculum.make20"},
    {"makeMinor", "skills.step.makeMinor", "skills.curriculum.makeMinor"},
    {"change", "skills.step.change", "skills.curriculum.change"},
    {"save", "skills.step.save", "skills.curriculum.save"},
    {"howMuch", "skills.step.howMuch", "skills.curriculum.howMuch"},
    {"enough", "skills.step.enough", "skills.curriculum.enough"},
};

const Words* wordsOf(const std::string& name) {
  for (auto& w : kWords)
    if (name == w.name) return &w;
  return nullptr;
}

skills::Record stored(const char* key) {
  skills::Record r;
  if (!skills::decode(eng::Prefs().GetString(key), r)) r = {};
  return r;
}

void add(std::vector<StepReport>& out, const std::vector<std::string>& names, const char* key,
         bool atm, int held) {
  const auto r = stored(key);
  const int at = held >= 0 ? held : r.step;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const Words* w = wordsOf(names[static_cast<size_t>(i)]);
    if (!w) continue;
    StepReport s{.name = w->name,
                 .atCashMachine = atm,
                 .index = i,
                 .wordsKey = w->words,
                 .curriculumKey = w->curriculum};
    if (auto it = r.reached.find(i); it != r.reached.end()) {
      s.reached = true;
      s.reachedDay = it->second;
    }
    s.current = s.reached && i == at;
    s.mastered = r.mastered.count(i) > 0;
    out.push_back(std::move(s));
  }
}

}  // namespace

std::vector<StepReport> report() {
  std::vector<StepReport> out;
  std::vector<std::string> vending;
  for (auto& s : ladder::of(childMoney::currency())) vending.push_back(s.name);
  add(out, vending, childMoney::kVendingSteps, false, hold());
  add(out, {"howMuch", "enough"}, childMoney::kAtmSteps, true, -1);
  return out;
}

std::string dateText(long long day) {
  const auto d = childMoney::dateOf(day);
  return eng::Engine::current().catalog().text("skills.date", {{"day", std::to_string(d.day)},
                                                               {"month", std::to_string(d.month)},
                                                               {"year", std::to_string(d.year)}});
}

int hold() {
  const int h = eng::Prefs().GetInt(childMoney::kHoldSetting, -1);
  const int steps = static_cast<int>(ladder::of(childMoney::currency()).size());
  return h >= 0 && h < steps ? h : -1;
}

bool setHold(int index) {
  const int steps = static_cast<int>(ladder::of(childMoney::currency()).size());
  if (index < -1 || index >= steps) return false;
  eng::Prefs().SetInt(childMoney::kHoldSetting, index);
  return true;
}

int allowance() { return childMoney::allowanceUnits(); }

bool setAllowance(int units) {
  if (units < 1 || units > kMostUnits) return false;
  eng::Prefs().SetInt(childMoney::kAllowanceSetting, units);
  return true;
}

bool topUp(int units) {
  if (units < 1 || units > kMostUnits) return false;
  childMoney::balances();  // the account opens first, so the gift adds to its opening
  return childMoney::ledger().record(money::Change::topUp, childMoney::scaled(units),
                                     childMoney::today());
}

money::Balances balances() { return childMoney::balances(); }

}  // namespace childSkills

#include "game/withdrawal/PocketMoney.h"

#include <limits>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/shell/ChildMoney.h"

namespace pocketMoney {

namespace {

constexpr long long kWage = 2;  // times the scale

eng::TextLabel* wordsOf(eng::GameObject* hint) {
  auto* words = hint->findChild("hintWords");
  return words ? words->GetComponent<eng::TextLabel>() : nullptr;
}

}  // namespace

bool on() { return childMoney::stepsOn(); }

std::int64_t fromTyped(std::int64_t typed) {
  const std::int64_t per = childMoney::currencyData().unit();
  // A child may type any number of digits: more than anyone holds is refused as that.
  if (typed > std::numeric_limits<std::int64_t>::max() / per)
    return std::numeric_limits<std::int64_t>::max();
  return typed * per;
}

bool refuses(std::int64_t typed, eng::GameObject* hint) {
  const auto why = childMoney::canWithdraw(fromTyped(typed));
  if (why == childMoney::Refusal::none) return false;
  childMoney::tell(why, wordsOf(hint));
  return true;
}

void showRoom(eng::GameObject* hint) { childMoney::tell(childMoney::Refusal::none, wordsOf(hint)); }

std::int64_t payOut(std::int64_t typed) {
  if (childMoney::withdraw(fromTyped(typed))) return fromTyped(typed);
  eng::Engine::current().log().error("money: the pay-out of " + std::to_string(typed) +
                                     " did not reach the purse");
  return 0;
}

void payWage() {
  const long long day = childMoney::today();
  childMoney::ledger().record(money::Change::wage, childMoney::scaled(kWage), day,
                              "wage-" + std::to_string(day));
}

}  // namespace pocketMoney

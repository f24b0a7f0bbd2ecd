#include "game/withdrawal/PocketMoney.h"

#include <algorithm>
#include <limits>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"

namespace pocketMoney {

namespace {

constexpr long long kWage = 2;  // times the scale

// The words of the hint, its amount said in words.
void say(eng::GameObject* hint, const std::string& id, money::Amount amount) {
  if (auto* words = hint->findChild("hintWords"))
    if (auto* label = words->GetComponent<eng::TextLabel>())
      label->setMessage(id, VoicePlayer::moneyArgs("amount", amount));
}

money::Amount leftToday() {
  auto left = childMoney::allowance() - childMoney::paidToday();
  return std::max<money::Amount>(0, std::min(left, childMoney::balances().account));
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
  const auto amount = fromTyped(typed);
  switch (childMoney::canWithdraw(amount)) {
    case childMoney::Refusal::none:
      return false;
    case childMoney::Refusal::overBalance:
      say(hint, "pocket.overBalance", childMoney::balances().account);
      return true;
    case childMoney::Refusal::overAllowance:
      say(hint, "pocket.overAllowance", leftToday());
      return true;
  }
  return true;
}

void showRoom(eng::GameObject* hint) { say(hint, "pocket.upTo", leftToday()); }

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

#include "game/shell/ChildMoney.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>

#include "engine/engine.h"
#include "engine/money.h"
#include "game/media/VoicePlayer.h"

namespace childMoney {

namespace {

constexpr int kAllowanceDefault = 20;
constexpr int kAllowanceMost = 1000;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

Date dateOf(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

std::string currency() { return eng::CurrentCurrency().code; }

const eng::Currency& currencyData() { return eng::CurrentCurrency(); }

money::Amount scaled(long long n) { return currencyData().gameAmount(n); }

std::string text(money::Amount amount) { return eng::MoneyText(amount); }

money::Limits limits() { return {scaled(100000)}; }

long long today() {
  if (const char* set = std::getenv("MM_TODAY")) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(set, "%d-%u-%u", &y, &m, &d) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
      return daysFromCivil(y, m, d);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

money::Ledger ledger() {
  auto& e = eng::Engine::current();
  return money::Ledger(e.settings(), e.log(), currency(), limits());
}

bool stepsOn() { return eng::Prefs().GetString("lvl9") == "true"; }

money::Balances balances() {
  auto l = ledger();
  auto b = l.balances();
  if (!b.opened && stepsOn()) {
    const int opening = eng::Engine::current().randomInt(5000, 7000);
    // One id for the opening, so two copies that both open the account open it once.
    l.record(money::Change::open, scaled(opening), today(), "open");
    b = l.balances();
  }
  return b;
}

int allowanceUnits() {
  const int n = eng::Prefs().GetInt(kAllowanceSetting, kAllowanceDefault);
  return n < 1 || n > kAllowanceMost ? kAllowanceDefault : n;
}

money::Amount allowance() { return scaled(allowanceUnits()); }

money::Amount paidToday() {
  const long long day = today();
  money::Amount paid = 0;
  for (auto& e : ledger().balances().history)
    if (e.kind == money::Change::withdrawal && e.day == day) paid += e.amount;
  return paid;
}

Refusal canWithdraw(money::Amount amount) {
  if (amount > balances().account) return Refusal::overBalance;
  if (paidToday() + amount > allowance()) return Refusal::overAllowance;
  return Refusal::none;
}

money::Amount leftToday() {
  const auto left = allowance() - paidToday();
  return std::max<money::Amount>(0, std::min(left, balances().account));
}

void tell(Refusal why, eng::TextLabel* words) {
  if (!words) return;
  switch (why) {
    case Refusal::none:
      return words->setMessage("pocket.upTo", VoicePlayer::moneyArgs("amount", leftToday()));
    case Refusal::overBalance:
      return words->setMessage("pocket.overBalance",
                               VoicePlayer::moneyArgs("amount", balances().account));
    case Refusal::overAllowance:
      return words->setMessage("pocket.overAllowance",
                               VoicePlayer::moneyArgs("amount", leftToday()));
  }
}

bool withdraw(money::Amount amount) {
  if (canWithdraw(amount) != Refusal::none) return false;
  return ledger().record(money::Change::withdrawal, amount, today());
}

bool fromAccount(money::Change kind, money::Amount amount) {
  if (!stepsOn() || amount == 0) return true;  // sending nothing moves nothing
  balances();                                  // opens the account first
  return ledger().record(kind, amount, today());
}

money::Amount typedAmount(const std::string& digits) {
  constexpr size_t kMostDigits = 9;
  if (digits.empty() || digits.size() > kMostDigits) return -1;
  money::Amount n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n * currencyData().unit();
}

void clearAll() {
  auto& e = eng::Engine::current();
  for (auto& key : money::ledgerKeys(e.settings()))
    money::Ledger(e.settings(), e.log(), key.substr(key.find('.') + 1), limits()).clear();
  for (const char* ladder : {kVendingSteps, kAtmSteps})
    if (e.settings().HasKey(ladder)) e.settings().SetString(ladder, "");
}

}  // namespace childMoney

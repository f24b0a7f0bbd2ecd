#include "game/shell/ChildMoney.h"

#include <cstdlib>
#include <ctime>
#include <map>

#include "engine/engine.h"
#include "engine/money.h"

namespace childMoney {

namespace {

constexpr long long kAllowanceDefault = 20;
constexpr long long kAllowanceMost = 1000;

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

std::string currency() { return eng::Prefs().GetString("currency", "EUR"); }

const eng::Currency& currencyData() {
  auto& money = eng::Engine::current().money();
  const eng::Currency* c = money.find(currency());
  return c ? *c : money.currency();
}

money::Amount scaled(long long n) { return currencyData().gameAmount(n); }

std::string digits(money::Amount amount) {
  const eng::Currency& c = currencyData();
  const money::Amount per = c.unit();
  std::string whole = std::to_string(amount / per);
  if (amount % per == 0) return whole;
  std::string part = std::to_string(amount % per);
  return whole + "." + std::string(static_cast<size_t>(c.minor) - part.size(), '0') + part;
}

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

money::Amount allowance() {
  long long n = eng::Prefs().GetInt("allowance", kAllowanceDefault);
  if (n < 1 || n > kAllowanceMost) n = kAllowanceDefault;
  return scaled(n);
}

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

bool withdraw(money::Amount amount) {
  if (canWithdraw(amount) != Refusal::none) return false;
  return ledger().record(money::Change::withdrawal, amount, today());
}

void clearAll() {
  auto& e = eng::Engine::current();
  for (auto& key : money::ledgerKeys(e.settings()))
    money::Ledger(e.settings(), e.log(), key.substr(key.find('.') + 1), limits()).clear();
  for (const char* ladder : {"skills.vending", "skills.atm"})
    if (e.settings().HasKey(ladder)) e.settings().SetString(ladder, "");
}

}  // namespace childMoney

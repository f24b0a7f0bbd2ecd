#pragma once
// The child's own money in the chosen currency: the account the cash machine pays from, the
// purse the vending machines are paid from, the daily allowance, and the day it is. From the
// first money step on, the cash machine's balance is the account's, not a new random one.
#include <string>

#include "engine/currency.h"
#include "game/shell/MoneyLedger.h"

namespace childMoney {

// The currency the money steps keep the child's money in (stored "currency", else the euro),
// and its data from the currency files.
std::string currency();
const eng::Currency& currencyData();
// `n` times the currency's scale, in its minor unit: "20 x scale" is scaled(20).
money::Amount scaled(long long n);
// The most a child could hold of the currency: 100 000 x scale.
money::Limits limits();

// An amount as digits of the main unit ("12", "1.50"), until every amount on screen goes
// through the currency's formatter.
std::string digits(money::Amount amount);

// Today, in days since 1970-01-01 on the local calendar. MM_TODAY=YYYY-MM-DD sets the day
// for a test that moves time by days.
long long today();

money::Ledger ledger();
// The balances of the chosen currency, the account opened first (5000 to 6999 x scale, at
// random, once) when the money steps have begun.
money::Balances balances();

// The money steps have begun once the first vending machine's first round is done.
bool stepsOn();

// What the cash machine pays out in a day at most (stored "allowance", in units of the scale,
// 20 unless a grown-up changed it).
money::Amount allowance();
money::Amount paidToday();

enum class Refusal { none, overBalance, overAllowance };
Refusal canWithdraw(money::Amount amount);
// Account to purse, in one change; false (nothing moved) when refused.
bool withdraw(money::Amount amount);

// A grown-up's reset: every currency's purse, account and jar, and the steps, begin again.
void clearAll();

}  // namespace childMoney

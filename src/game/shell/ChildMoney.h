#pragma once
// The child's own money in the chosen currency: the account the cash machine pays from, the
// purse the vending machines are paid from, the daily allowance, and the day it is. From the
// first money step on, the cash machine's balance is the account's, not a new random one.
#include <string>

#include "engine/currency.h"
#include "engine/sprite.h"
#include "game/shell/MoneyLedger.h"

namespace childMoney {

// The currency the money steps keep the child's money in: the one the whole game plays in
// (eng::CurrentCurrency), so a price, a purse and a payout are always in the same money.
std::string currency();
const eng::Currency& currencyData();

// Where the steps are stored, and the grown-ups' settings for them.
inline constexpr const char* kVendingSteps = "skills.vending";
inline constexpr const char* kAtmSteps = "skills.atm";
inline constexpr const char* kHoldSetting = "holdStep";
inline constexpr const char* kAllowanceSetting = "allowance";
// `n` times the currency's scale, in its minor unit: "20 x scale" is scaled(20).
money::Amount scaled(long long n);
// The most a child could hold of the currency: 100 000 x scale.
money::Limits limits();

// An amount as the family writes it ("€1.50", "1,50 €"): eng::MoneyText.
std::string text(money::Amount amount);

// Today, in days since 1970-01-01 on the local calendar. MM_TODAY=YYYY-MM-DD sets the day
// for a test that moves time by days.
long long today();
struct Date {
  long long year = 1970;
  unsigned month = 1, day = 1;
};
Date dateOf(long long day);

money::Ledger ledger();
// The balances of the chosen currency, the account opened first (5000 to 6999 x scale, at
// random, once) when the money steps have begun.
money::Balances balances();

// The money steps have begun once the first vending machine's first round is done.
bool stepsOn();

// What the cash machine pays out in a day at most (stored "allowance", in units of the scale,
// 20 unless a grown-up changed it).
money::Amount allowance();
int allowanceUnits();
money::Amount paidToday();

enum class Refusal { none, overBalance, overAllowance };
Refusal canWithdraw(money::Amount amount);
// What the cash machine may still pay today: the rest of the allowance, never more than the
// account holds.
money::Amount leftToday();
// The cash machine's words on `words`, the amount in them said as money: why it will not pay
// (what the account holds, or what is left today), or with Refusal::none what it still may.
void tell(Refusal why, eng::TextLabel* words);
// Account to purse, in one change; false (nothing moved) when refused.
bool withdraw(money::Amount amount);

// A bill paid or money sent from the account, in one change. Before the money steps the
// account is a pretend one and this does nothing (true); in them, false (nothing paid) when
// the account has too little.
bool fromAccount(money::Change kind, money::Amount amount);
// Digits the child typed as an amount of main units ("20" -> 2000 cents); -1 for no amount
// or more digits than any account holds.
money::Amount typedAmount(const std::string& digits);

// A grown-up's reset: every currency's purse, account and jar, and the steps, begin again.
void clearAll();

}  // namespace childMoney

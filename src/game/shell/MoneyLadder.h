#pragma once
// The money steps of each currency, as data (assets/config/money_steps.json): for each step
// the coins and notes the child pays with and the prices it asks, so that every price is one
// the currency's real coins can pay (no one-cent prices where there is no one-cent coin).
#include <string>
#include <vector>

#include "game/shell/MoneyLedger.h"

namespace ladder {

struct Step {
  std::string name;                   // "count", "make10", "make20", "makeMinor", "change", "save"
  std::vector<money::Amount> pieces;  // what the purse pays with (the change's coins in "change")
  std::vector<money::Amount> pay;     // "change": the bigger coin or note paid
  money::Amount from = 0, to = 0, by = 0;  // the prices: from, from + by, ... to
  money::Amount goal = 0;                  // "save": the big toy's price
  std::vector<money::Amount> prices() const;
};

// The steps a currency climbs, in order; empty when the data has none for it.
std::vector<Step> parse(const std::string& json, const std::string& code, std::string& problem);
// The steps of `code` from the game's file (read once; a damaged file logs one line).
const std::vector<Step>& of(const std::string& code);

}  // namespace ladder

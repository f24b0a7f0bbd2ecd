// The money steps' data: every price of every currency's steps payable with the coins and
// notes that step hands the child (and every change a handful the machine can drop), and the
// steps in the order a child climbs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/currency.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/MoneyLadder.h"
#include "game/vending/PriceStep.h"

namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether `amount` is a sum of `pieces`, each used any number of times.
bool payable(money::Amount amount, const std::vector<money::Amount>& pieces) {
  std::vector<bool> can(static_cast<size_t>(amount) + 1, false);
  can[0] = true;
  for (money::Amount a = 1; a <= amount; ++a)
    for (auto p : pieces)
      if (p <= a && can[static_cast<size_t>(a - p)]) can[static_cast<size_t>(a)] = true;
  return can[static_cast<size_t>(amount)];
}

const char* const kCurrencies[] = {"EUR", "USD", "GBP", "CHF", "BRL",
                                   "CAD", "AUD", "MXN", "INR", "JPY"};

}  // namespace

TEST(MoneyLadder, EveryPriceOfEveryCurrencyIsPayableWithTheStepsOwnCoins) {
  const std::string data = read(std::string(MM_SOURCE_ASSETS) + "/config/money_steps.json");
  for (const char* code : kCurrencies) {
    std::string problem;
    auto steps = ladder::parse(data, code, problem);
    ASSERT_TRUE(problem.empty()) << code << ": " << problem;
    ASSERT_GE(steps.size(), 5u) << code;
    EXPECT_EQ(steps.front().name, "count") << code;
    EXPECT_EQ(steps.back().name, "save") << code;
    // Counting is counting one coin: its prices are 1 to 5 of it.
    ASSERT_EQ(steps.front().pieces.size(), 1u) << code;
    EXPECT_EQ(steps.front().prices().front(), steps.front().pieces[0]) << code;
    EXPECT_EQ(steps.front().prices().back(), 5 * steps.front().pieces[0]) << code;
    eng::Currency currency;
    std::string error;
    ASSERT_TRUE(eng::readCurrency(std::string(MM_SOURCE_ASSETS) + "/money/" + code + ".json",
                                  currency, error))
        << code << ": " << error;
    const auto scale = currency.scale;
    const auto unit = currency.minor == 0 ? 1 : 100;
    for (auto& s : steps) {
      if (s.name == "save") {
        // More than two days of the default allowance, so it takes saving.
        EXPECT_GT(s.goal, 2 * 20 * scale * unit) << code;
        continue;
      }
      ASSERT_FALSE(s.prices().empty()) << code << " " << s.name;
      for (auto price : s.prices()) {
        if (s.name != "change") {
          EXPECT_TRUE(payable(price, s.pieces)) << code << " " << s.name << " " << price;
          continue;
        }
        money::Amount paid = 0;
        for (auto p : s.pay)
          if (p > price && (paid == 0 || p < paid)) paid = p;
        ASSERT_GT(paid, 0) << code << " " << price << ": nothing to pay it with";
        // The machine drops it as one handful of the step's coins, with room on the plate.
        const auto handful = PriceStep::coinsFor(paid - price, s.pieces);
        EXPECT_FALSE(handful.empty()) << code << " change of " << price;
        EXPECT_LE(handful.size(), static_cast<size_t>(PriceStep::kHandfulPieces))
            << code << " change of " << price;
      }
    }
    // Where the currency's own file is there, every piece is a coin or note of it.
    const auto own =
        std::filesystem::path(MM_SOURCE_ASSETS) / "money" / (std::string(code) + ".json");
    if (!std::filesystem::exists(own)) continue;
    auto j = nlohmann::json::parse(read(own), nullptr, false);
    std::set<money::Amount> real;
    for (auto& p : j.value("pieces", nlohmann::json::array())) real.insert(p.value("value", 0LL));
    for (auto& s : steps)
      for (auto& list : {s.pieces, s.pay})
        for (auto p : list) EXPECT_TRUE(real.count(p)) << code << " " << s.name << " " << p;
  }
}

TEST(MoneyLadder, ADamagedStepLeavesTheCurrencyWithoutStepsAndSaysWhy) {
  const char* cases[] = {
      "[1, 2]",
      R"({"EUR": {"count": {"pieces": [], "prices": [100, 500, 100]}}})",
      R"({"EUR": {"count": {"pieces": [100], "prices": [500, 100, 100]}}})",
      R"({"EUR": {"count": {"pieces": [-100], "prices": [100, 500, 100]}}})",
      R"({"EUR": {"save": {"goal": "lots"}}})",
  };
  for (auto* text : cases) {
    std::string problem;
    EXPECT_TRUE(ladder::parse(text, "EUR", problem).empty()) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
  std::string problem;
  EXPECT_TRUE(ladder::parse(R"({"EUR": {}})", "XXX", problem).empty());
  EXPECT_TRUE(problem.empty());
}

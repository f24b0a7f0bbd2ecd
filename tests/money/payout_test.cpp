// What a cash machine pays out in each currency, and how the pay-out lies on the screen.
#include <gtest/gtest.h>

#include "game/shell/payoutPlanner.h"
#include "money/money_fixture.h"

namespace mm::test {
namespace {

std::vector<eng::Amount> values(const payout::Plan& p) {
  std::vector<eng::Amount> v;
  for (const auto& piece : p.pieces) v.push_back(piece.value);
  return v;
}

TEST(PayoutPlan, FewestPiecesOfWhatTheMachinePaysOut) {
  using V = std::vector<eng::Amount>;
  struct Case {
    const char* code;
    eng::Amount game;  // the game's amount (main units before the scale)
    V pieces;          // minor units, largest first
  } cases[] = {
      {"EUR", 50, {5000}},
      {"EUR", 150, {10000, 5000}},
      {"EUR", 80, {5000, 2000, 1000}},  // no €500 or €200, however few pieces they would make
      {"USD", 30, {2000, 1000}},
      {"GBP", 50, {2000, 2000, 1000}},  // no £50 note from a machine
      {"CHF", 150, {10000, 5000}},
      {"BRL", 150, {10000, 5000}},
      {"CAD", 30, {2000, 200, 200, 200, 200, 200}},  // coins where no machine note fits
      {"AUD", 50, {5000}},
      {"MXN", 50, {50000}},
      {"INR", 150, {50000, 50000, 50000}},
      {"JPY", 20, {1000, 1000}},  // no ¥2000 from a machine
      {"JPY", 150, {10000, 5000}},
  };
  MoneyRig rig;
  for (const auto& c : cases) {
    const auto* cur = rig.money.find(c.code);
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(values(payout::plan(*cur, cur->gameAmount(c.game))), c.pieces)
        << c.code << " " << c.game;
  }
}

TEST(PayoutPlan, SmallAndOddAmounts) {
  MoneyRig rig;
  const auto& eur = *rig.money.find("EUR");
  const auto& chf = *rig.money.find("CHF");
  using V = std::vector<eng::Amount>;
  EXPECT_EQ(values(payout::plan(eur, 250)), (V{200, 50}));  // €2.50 in coins
  EXPECT_EQ(values(payout::plan(eur, 188)), (V{100, 50, 20, 10, 5, 2, 1}));
  EXPECT_FALSE(payout::plan(chf, 3).paid());  // Switzerland has no 1 or 2 Rappen coins
  EXPECT_FALSE(payout::plan(eur, 0).paid());
  EXPECT_FALSE(payout::plan(eur, -5000).paid());
  // The largest amount the machine takes: 500 notes of €100, planned at once.
  auto big = payout::plan(eur, eur.gameAmount(50000));
  EXPECT_EQ(big.pieces.size(), 500u);
  EXPECT_TRUE(std::all_of(big.pieces.begin(), big.pieces.end(),
                          [](const auto& p) { return p.value == 10000; }));
}

TEST(PayoutLayout, AtMostSixSideBySideTheRestBundledClearOfHome) {
  MoneyRig rig;
  const auto& eur = *rig.money.find("EUR");
  const float width = 2.0f, row = 6.0f, leftmost = -2.2f;
  struct Case {
    eng::Amount game;
    std::vector<int> counts;  // per laid piece
  } cases[] = {{50, {1}},
               {80, {1, 1, 1}},
               {600, {1, 1, 1, 1, 1, 1}},
               {50000, {1, 1, 1, 1, 1, 495}},
               {180, {1, 1, 1, 1}},
               {880, {1, 1, 6, 1, 1, 1}}};  // the bundle is of one value: 8 x 100, 50, 20, 10
  for (const auto& c : cases) {
    auto laid = payout::layOut(payout::plan(eur, eur.gameAmount(c.game)), {0, -4.5f, 0}, row, width,
                               leftmost);
    std::vector<int> counts;
    int total = 0;
    for (const auto& l : laid) {
      counts.push_back(l.count);
      total += l.count;
      EXPECT_GE(l.place.x - width / 2, leftmost - 1e-4f) << c.game;
      EXPECT_LE(l.place.x + width / 2, row / 2 + 1e-4f) << c.game;
    }
    EXPECT_EQ(counts, c.counts) << c.game;
    EXPECT_EQ(static_cast<size_t>(total), payout::plan(eur, eur.gameAmount(c.game)).pieces.size());
    for (size_t i = 1; i < laid.size(); ++i) EXPECT_GT(laid[i].place.x, laid[i - 1].place.x);
  }
}

}  // namespace
}  // namespace mm::test

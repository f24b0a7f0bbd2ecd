// The hint that shows a small child where a purchase starts: while the machine waits for a
// coin the purse pulses and an arrow points at it; once a coin is on its way both stop, and
// they come back when the machine waits for the next coin.
#include "game/vending/CoinHint.h"
#include "vending_fixture.h"

class CoinHintTest : public VendingTest {
 protected:
  bool hinting() { return shown("coinHintArrow") && purseMoves(); }
  // Whether the purse's size changes over a few frames (the pulse).
  bool purseMoves() {
    auto* purse = d().find("coinButton");
    float before = purse->localScale().x;
    d().frames(6);
    return std::abs(purse->localScale().x - before) > 1e-3f;
  }
  bool still() {
    auto* purse = d().find("coinButton");
    return !shown("coinHintArrow") && purse->localScale().x == 1.0f && !purseMoves();
  }
};

TEST_F(CoinHintTest, ShowsWhileTheMachineWaitsForACoinAndStopsOnceOneIsIn) {
  for (const char* scene : {"Chocolate", "CupCake", "Food"}) {
    SCOPED_TRACE(scene);
    open(scene);
    d().wait(0.3);
    EXPECT_TRUE(hinting()) << "at the start";

    ASSERT_TRUE(d().tap("coinButton"));
    d().frames(1);
    EXPECT_TRUE(still()) << "the coin is on its way";
    d().wait(kCoinFlight + kSlack);
    EXPECT_TRUE(still()) << "a coin is in: ordering comes next";
    keyIn("A", "1");
    d().wait(kDispense + kSlack);
    EXPECT_TRUE(still()) << "the product waits in the tray";
    tapTray();
    d().wait(1.0);
    EXPECT_TRUE(still()) << "the product is being shown";
    d().wait(kPresentation - 1.0 + kSlack);
    EXPECT_TRUE(hinting()) << "back to waiting for a coin";
    EXPECT_EQ(vc().odrerNumber, 1);
  }
}

TEST_F(CoinHintTest, KeepsQuietWhileTheNextButtonHasTheChildsEye) {
  open("Chocolate");
  for (int i = 0; i < 3; ++i) buy("B", "2");
  ASSERT_TRUE(shown("nextButton"));
  // The machine still takes coins, but the dimmed screen points at the next button alone.
  EXPECT_TRUE(vc().generateCoin);
  EXPECT_TRUE(still());
  // The controller itself is untouched: the purse still works under the hint.
  ASSERT_TRUE(d().tap("coinButton"));
  d().wait(kCoinFlight + kSlack);
  EXPECT_EQ(vc().moenyCount, 1);
}

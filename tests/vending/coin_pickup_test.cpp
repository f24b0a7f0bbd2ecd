// The coin and the pickup: one coin at a time, one tap a product, purchases after the end.
#include "engine/collider.h"
#include "engine/game_object.h"
#include "vending_fixture.h"

TEST_F(VendingTest, TheCoinButtonPressedTwiceQuicklySendsOneCoin) {
  open("Chocolate");
  d().tap("coinButton");
  d().tap("coinButton");
  EXPECT_EQ(countShown("coin"), 1);
  d().takeSounds();
  d().wait(kCoinFlight + kSlack);
  EXPECT_EQ(soundStarts("digitalButton"), 1) << "the beep comes when the coin has gone in";
  EXPECT_EQ(countShown("coin"), 0);
  EXPECT_EQ(vc().moenyCount, 1);
  EXPECT_EQ(vc().moneyTxt->text, "$1");  // one real coin of the family's money
  // No second coin until the one in the machine has bought something and been taken.
  d().tap("coinButton");
  d().wait(kCoinFlight + kSlack);
  EXPECT_EQ(vc().moenyCount, 1);
}

TEST_F(VendingTest, TheCoinTravelsFromThePurseIntoTheSlot) {
  open("Food");
  d().tap("coinButton");
  auto* coin = vc().coin;
  eng::GameObject* flying = nullptr;
  for (auto* o : d().engine().allObjects())
    if (o->name() == "coin" && o != coin && !o->destroyed()) flying = o;
  ASSERT_NE(flying, nullptr);
  d().wait(1.0 - 2 * mm::GameDriver::kFrame);
  EXPECT_NEAR(flying->position().x, 2.32f, 0.05f);
  EXPECT_NEAR(flying->position().y, -1.81f, 0.05f);
  d().wait(0.5);
  EXPECT_NEAR(flying->position().y, -0.81f, 0.02f);
  EXPECT_EQ(vc().moenyCount, 0) << "still going in";
  d().wait(1.0 + kSlack);
  EXPECT_FALSE(alive(flying));
  EXPECT_EQ(vc().moenyCount, 1);
}

TEST_F(VendingTest, TheCoinButtonDoesNothingWhileAProductWaitsInTheTray) {
  open("CupCake");
  insertCoin();
  keyIn("C", "2");
  d().wait(kDispense + kSlack);
  d().tap("coinButton");
  d().wait(kCoinFlight + kSlack);
  EXPECT_EQ(countShown("coin"), 0);
  EXPECT_EQ(vc().moenyCount, 0);
  tapTray();
  d().wait(kPresentation + kSlack);
  insertCoin();
  EXPECT_EQ(vc().moenyCount, 1) << "once the product is taken the next coin goes in";
  EXPECT_FALSE(shown("hider"));
}

TEST_F(VendingTest, ASecondTapOnThePresentedProductDoesNothing) {
  open("Chocolate");
  insertCoin();
  keyIn("C", "1");
  d().wait(kDispense + kSlack);
  d().takeSounds();
  tapTray();
  d().wait(0.9);
  auto* product = vc().tempObj;
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->GetComponent<eng::Collider2D>(), nullptr);
  d().press(product->position());
  d().release();
  d().tap("C1");  // and where it came from
  d().wait(kPresentation);
  EXPECT_EQ(soundStarts("bigCelebration"), 1);
  EXPECT_EQ(vc().odrerNumber, 1);
  EXPECT_FALSE(alive(product));
}

TEST_F(VendingTest, AFourthPurchaseAfterTheNextButtonCelebratesAgain) {
  open("Food");
  buy("A", "1");
  buy("A", "2");
  buy("B", "1");
  ASSERT_TRUE(shown("nextButton"));
  EXPECT_EQ(hitPlays(), 1);
  d().takeLog();
  buy("B", "2");
  EXPECT_EQ(vc().odrerNumber, 4);
  EXPECT_EQ(hitPlays(), 2);
  auto log = d().takeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "sound"), log.end());
  EXPECT_TRUE(shown("nextButton"));
  EXPECT_TRUE(shown("screenFader"));
  ASSERT_TRUE(d().tap("nextButton"));
  EXPECT_EQ(d().sceneName(), "VendingMenu");
  EXPECT_FALSE(d().engine().settings().HasKey("lvl9")) << "Food writes no key";
  EXPECT_FALSE(d().engine().settings().HasKey("lvl10"));
}

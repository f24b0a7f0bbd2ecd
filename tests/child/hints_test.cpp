// Hints a non-reader can follow, that never loop for ever: each shows when its step begins
// (the hand) or after idle seconds (the key glow), once more after idle seconds, then rests.
#include <gtest/gtest.h>

#include "app/game.h"
#include "game/media/DragHint.h"
#include "game/media/KeyGlow.h"
#include "platform/headless/game_driver.h"
#include "support/temp_dir.h"

namespace {

TEST(Hints, TheHandShowsTheCardsWayTwiceThenRestsAndTheNextKeyGlows) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "AtmLogin"});
  d.frames(2);
  auto* hand = d.find("hintHand")->GetComponent<DragHint>();
  EXPECT_EQ(hand->showings(), 1) << "the hand shows the drag when the step begins";
  d.wait(30);
  EXPECT_EQ(hand->showings(), 2);
  EXPECT_TRUE(hand->resting()) << "after the second showing the screen rests";

  // The card in: the hand is done; after idle seconds the first PIN digit glows, twice.
  ASSERT_TRUE(d.press("atm_card"));
  d.move(eng::Vec3{1.8f, -2.6f, 0});
  d.move("card_slot");
  d.release();
  d.wait(1.6);
  auto* glow = d.find("keyGlow");
  const auto at = [&] { return glow->GetComponent<eng::SpriteRenderer>()->color.a; };
  d.wait(3.5);
  EXPECT_EQ(at(), 0) << "nothing glows while the child may still be looking";
  d.wait(1.0);
  EXPECT_EQ(at(), 1);
  EXPECT_NEAR(glow->position().x, d.find("key7")->position().x, 1e-3);
  d.wait(30);
  EXPECT_EQ(glow->GetComponent<KeyGlow>()->showings(), 2);
  EXPECT_TRUE(glow->GetComponent<KeyGlow>()->resting());
  // A wrong digit: Clear is the key to press now.
  ASSERT_TRUE(d.tap("key1"));
  d.wait(4.5);
  EXPECT_EQ(at(), 1);
  EXPECT_NEAR(glow->position().x, d.find("keyClear")->position().x, 1e-3);
}

}  // namespace

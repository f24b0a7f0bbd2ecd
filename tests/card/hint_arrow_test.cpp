// The hint arrow's move, as the cash machine screens use it.
#include "card_fixture.h"
#include "engine/game_object.h"
#include "game/card/DownArrowEffect.h"
#include "game/card/HintArrow.h"
#include "game/card/atm_pin_drag_t.h"

namespace cardtest {
namespace {

// Uses the PIN change screen for its "Arrow" object; the arrow is looked up anew at each call.
class Arrow : public CardGame {
 protected:
  void SetUp() override { open("PinChange"); }
  eng::GameObject* arrow() const { return obj("Arrow"); }
};

TEST_F(Arrow, TwoMovesInOneFrameLeaveOnlyTheLastBob) {
  hideArrow();
  // No frame runs between the two moves, so the second must replace the first's effect at once.
  downArrow(0, 0);
  downArrow(1, 1);
  EXPECT_EQ(alpha("Arrow"), 1.0f) << "shown at once, even from hidden";
  expectAt(arrow(), 1, 1);
  EXPECT_EQ(arrow()->GetComponents<DownArrowEffect>().size(), 1u);

  // Both start at the far end of the expected range, so the bob itself has to push them out; a
  // leftover bob from (0, 0) would pull the lowest under 0.8.
  float lowest = 1, highest = -1;
  for (int f = 0; f < 150; ++f) {
    driver->frames(1);
    EXPECT_NEAR(arrow()->position().x, 1.0f, 1e-4f);
    lowest = std::min(lowest, arrow()->position().y);
    highest = std::max(highest, arrow()->position().y);
  }
  EXPECT_NEAR(lowest, 0.8f, 1e-3f);
  EXPECT_NEAR(highest, 1.0f, 1e-3f) << "no trace of the bob from (0, 0)";
}

TEST_F(Arrow, BobSinksInHalfASecondAndIsBackAfterOne) {
  downArrow(1.76f, -1.32f);
  driver->frames(1);  // the bob starts with the frame after the move
  // Taking off the last frame's step gives the moment the bob began, so the wait ends half a
  // second after it: -1.32 less 0.2 is -1.52.
  const double t0 = driver->engine().time() - driver->engine().deltaTime();
  driver->wait(0.5 - (driver->engine().time() - t0));
  expectAt(arrow(), 1.76f, -1.52f, 2e-3f);
  driver->wait(0.5);
  expectAt(arrow(), 1.76f, -1.32f, 2e-3f);
}

TEST_F(Arrow, SidewaysBobGivesWayToTheDownBob) {
  arrow()->AddComponent<LeftArrowEffect>();
  driver->frames(10);
  downArrow(0.5f, 0.5f);
  EXPECT_EQ(arrow()->GetComponent<LeftArrowEffect>(), nullptr);
  for (int f = 0; f < 70; ++f) {
    driver->frames(1);
    // A sideways effect still running would shift x.
    EXPECT_NEAR(arrow()->position().x, 0.5f, 1e-4f);
  }
}

// While the child carries the card, the arrow bobs at the slot the whole way, however long the
// drag takes; let go short of the slot, it goes back to point at the card.
using CardHint = CardGame;

TEST_F(CardHint, TheArrowBobsAtTheSlotWhileTheCardIsHeld) {
  auto& d = open("AtmLogin");
  d.wait(1);
  auto* arrow = d.find("Arrow");
  const eng::Vec3 card = d.find("atm_card")->position();
  ASSERT_TRUE(d.press("atm_card"));
  float lowest = 10, highest = -10;
  for (int f = 0; f < 240; ++f) {  // four seconds, the finger creeping along
    d.move(card + eng::Vec3{-0.004f * f, 0.002f * f, 0});
    EXPECT_NEAR(arrow->position().x, atm_pin_drag_t::kSlotArrow.x, 1e-3f);
    lowest = std::min(lowest, arrow->position().y);
    highest = std::max(highest, arrow->position().y);
    if (f == 200) {
      EXPECT_LT(lowest, atm_pin_drag_t::kSlotArrow.y - 0.15f) << "it bobs";
      lowest = 10, highest = -10;
    }
  }
  EXPECT_LT(lowest, atm_pin_drag_t::kSlotArrow.y - 0.1f) << "still bobbing four seconds on";
  d.release();
  d.frames(2);
  EXPECT_NEAR(arrow->position().x, d.find("atm_card")->child(0)->position().x, 1e-3f);
}

}  // namespace
}  // namespace cardtest

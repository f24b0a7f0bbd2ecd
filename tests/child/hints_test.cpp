// Hints a non-reader can follow, that never loop for ever: each shows when its step begins
// (the hand) or after idle seconds (the key glow), once more after idle seconds, then rests.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "game/media/DragHint.h"
#include "game/media/Effects.h"
#include "game/media/KeyGlow.h"
#include "game/shell/GameManager.h"
#include "support/game_test.h"
#include "support/sleeping_screen.h"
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

// The pulse on the thing to tap or to aim at: it swells and settles when its step begins and
// once more after idle seconds, then keeps still, and the still screen draws nothing.
class Pulse : public mm::test::GameTest {
 protected:
  // Game time run as a front end that sleeps on still screens; the frames it would have drawn.
  int runSleeping(double seconds) {
    testing_support::SleepingScreen screen(engine(), [this](double dt) { d().frames(1, dt); });
    screen.frames(2);  // the first two settle
    return screen.run(seconds);
  }
  // The largest scale of `o` in `seconds` of frames.
  float largestOver(eng::GameObject* o, double seconds) {
    float most = o->localScale().x;
    for (double t0 = now(); now() - t0 < seconds;) {
      d().frames(1);
      most = std::max(most, o->localScale().x);
    }
    return most;
  }
};

TEST_F(Pulse, TheThingToTapPulsesTwiceThenTheScreenRests) {
  struct Case {
    const char* scene;
    const char* object;
    float to;             // the scale the pulse goes to in that scene
    bool payOut = false;  // the step comes after a withdrawal pays out
  };
  const Case cases[] = {{"Selection", "atmButton", 0.6f},
                        {"AtmLogin", "card_slot", 0.9f},
                        {"WithDrawal", "nextbutton", 0.9f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    if (c.payOut) {
      GameManager::Instance()->IsCash = true;
      GameManager::Instance()->IsRecsipt = true;
      type("150");
      ASSERT_TRUE(d().tap("keyEnter"));
      ASSERT_GE(untilShown("nextbutton", 12), 0);
    }
    auto* o = obj(c.object);
    auto* pulse = o->GetComponent<ScaleBtnEffect>();
    ASSERT_NE(pulse, nullptr);
    const float most = largestOver(o, 3.5);
    EXPECT_GT(most, c.to - 0.01f) << "it pulses as its step begins";
    d().wait(30);
    EXPECT_EQ(pulse->showings(), 2);
    EXPECT_TRUE(pulse->resting());
    // It rests a little under the scene's size, so the pulse swells it (elastic: a little
    // past the size, then back) rather than shrinking it.
    const float rest = o->localScale().x;
    EXPECT_FLOAT_EQ(o->localScale().y, rest);
    EXPECT_GT(most / rest, 1.08f);
    EXPECT_LT(most / rest, 1.3f);
    EXPECT_EQ(runSleeping(20), 0) << "the resting screen draws nothing";
    EXPECT_FLOAT_EQ(o->localScale().x, rest);
  }
}

TEST_F(Pulse, StopsOnceItsStepIsDoneAndOnlyWhatCanBeTappedPulses) {
  // The locked vending choice keeps still beside the pulsing cash machine.
  open("Selection");
  d().frames(2);
  const float rest = obj("DinnerWare")->localScale().x;
  EXPECT_GT(largestOver(obj("atmButton"), 1.0), rest * 1.08f) << "both rest at one size";
  EXPECT_FLOAT_EQ(obj("DinnerWare")->localScale().x, rest);
  EXPECT_TRUE(component<ScaleBtnEffect>("DinnerWare")->resting());

  // Once open, it pulses too.
  prefs().SetInt("unlock", 1);
  open("Selection");
  d().frames(2);
  EXPECT_GT(largestOver(obj("DinnerWare"), 1.0), rest * 1.08f);

  // The slot pulses until the card is in, then rests at its own size, even mid-pulse.
  open("AtmLogin");
  d().frames(30);
  auto* slot = obj("card_slot");
  const float slotRest = ScaleBtnEffect::target("AtmLogin") / 1.12f;
  ASSERT_GT(slot->localScale().x, slotRest * 1.05f);
  ASSERT_TRUE(d().press("atm_card"));
  d().move(eng::Vec3{1.8f, -2.6f, 0});
  d().move("card_slot");
  d().release();
  d().frames(2);
  EXPECT_TRUE(component<ScaleBtnEffect>("card_slot")->resting());
  EXPECT_FLOAT_EQ(slot->localScale().x, slotRest);
  d().wait(30);
  EXPECT_FLOAT_EQ(slot->localScale().x, slotRest) << "no pulse on the slot once the card is in";
}

TEST_F(Pulse, ThePurseAndItsArrowRestWhileTheMachineWaitsForACoin) {
  open("Food");
  auto* arrow = obj("coinHintArrow");
  const float home = arrow->position().x;
  float left = home;
  for (double t0 = now(); now() - t0 < 1.0;) {
    d().frames(1);
    left = std::min(left, arrow->position().x);
  }
  EXPECT_LT(left, home - 0.05f) << "the arrow bobs with the first pulse";
  d().wait(30);
  EXPECT_TRUE(component<ScaleBtnEffect>("coinButton")->resting());
  EXPECT_TRUE(shown("coinHintArrow")) << "still pointing at the purse";
  EXPECT_FLOAT_EQ(arrow->position().x, home);
  EXPECT_EQ(runSleeping(20), 0);
}

}  // namespace

namespace {

// The hand takes the screwdriver by its handle, where a finger goes, and lets go with the
// tip on the screw still to do.
TEST(Hints, TheHandCarriesTheScrewDriverByItsHandleToTheScrew) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "WithDrawal"});
  d.frames(2);
  for (char k : std::string("100")) ASSERT_TRUE(d.tap(std::string("key") + k));
  ASSERT_TRUE(d.tap("keyEnter"));
  d.wait(3.05);
  auto* hand = d.find("hintHand");
  auto fingertip = [&] {
    return hand->position() + eng::Vec3{DragHint::kTip.x, DragHint::kTip.y, 0};
  };
  const eng::Vec3 driver = d.find("screwDriver")->position();
  const eng::Vec3 tipToHandle = driver - d.find("driver")->position() + eng::Vec3{0.35f, 0, 0};
  // Just begun: the hand fades in on the handle before it moves.
  EXPECT_NEAR(fingertip().x, driver.x + 0.35f, 0.02);
  EXPECT_NEAR(fingertip().y, driver.y, 0.02);
  d.wait(DragHint::kMoveSeconds + 0.3);
  const eng::Vec3 screw = d.find("screws0")->position();
  EXPECT_NEAR(fingertip().x, screw.x + tipToHandle.x, 1e-2);
  EXPECT_NEAR(fingertip().y, screw.y, 1e-2);
}

}  // namespace

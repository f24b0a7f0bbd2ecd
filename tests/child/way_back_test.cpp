// A way back from every screen within one tap: a home button in the same corner of every
// lesson and machine, leading to the choice of machines (from there and the vending menu, to
// the main menu), and the back key, leading to the screen above. Leaving keeps what was earned
// and stores nothing half done.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "frontends/headless/game_driver.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/GameManager.h"
#include "scenes/scene_kit.h"
#include "support/temp_dir.h"

namespace {

struct Way {
  const char* scene;
  const char* home;  // where the home button leads: the choice of machines, or from there on
  const char* back;  // where the back key leads: the screen above
};

// Every scene of the build list but the main menu, whose back key asks whether to leave.
const Way kWays[] = {
    {"Selection", "MainMenu", "MainMenu"},         {"AtmLogin", "Selection", "Selection"},
    {"AtmOptions", "Selection", "AtmLogin"},       {"WithDrawal", "Selection", "AtmOptions"},
    {"BillsMenu", "Selection", "AtmOptions"},      {"FastCash", "Selection", "AtmOptions"},
    {"Statement", "Selection", "AtmOptions"},      {"FundsTransfer", "Selection", "AtmOptions"},
    {"BalanceInquiry", "Selection", "AtmOptions"}, {"PinChange", "Selection", "AtmOptions"},
    {"VendingMenu", "MainMenu", "Selection"},      {"Chocolate", "Selection", "VendingMenu"},
    {"CupCake", "Selection", "VendingMenu"},       {"Food", "Selection", "VendingMenu"},
    {"Showcase", "MainMenu", "MainMenu"},          {"AdTest", "MainMenu", "MainMenu"},
    {"Samples", "MainMenu", "MainMenu"},
};

class WayBackTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<mm::GameDriver> d;
  void open(const std::string& scene) {
    d = std::make_unique<mm::GameDriver>(
        mm::GameDriver::Options{.game = app::game(), .dataDir = dir.path(), .scene = scene});
    d->frames(2);
  }
};

TEST_F(WayBackTest, EveryScreenHasAHomeButtonInOnePlaceToTheMachinesAndABackKeyOneStepUp) {
  open("MainMenu");
  // A grown-up has answered the ad test panel's consent question, so it shows no dialog.
  d->engine().settings().SetInt("ConsentSet", 0);
  for (const Way& w : kWays) {
    SCOPED_TRACE(w.scene);
    open(w.scene);
    auto* home = d->find("homeButton");
    ASSERT_NE(home, nullptr) << "no way back";
    EXPECT_NEAR(home->position().x, kit::kHomePlace.x, 1e-3);
    EXPECT_NEAR(home->position().y, kit::kHomePlace.y, 1e-3);
    ASSERT_TRUE(home->GetComponent<eng::Button>()->interactable);
    // The speaker in one place too, whatever screen came before.
    auto* speaker = d->find("speakerButton");
    ASSERT_NE(speaker, nullptr);
    EXPECT_NEAR(speaker->position().x, VoicePlayer::kSpeakerAt.x, 1e-3);
    EXPECT_NEAR(speaker->position().y, VoicePlayer::kSpeakerAt.y, 1e-3);
    ASSERT_TRUE(d->tap("homeButton"));
    d->frames(1);
    EXPECT_EQ(d->sceneName(), w.home) << "the home button";
    open(w.scene);
    d->back();
    d->frames(1);
    EXPECT_EQ(d->sceneName(), w.back) << "the back key";
  }
  open("MainMenu");
  d->back();
  d->frames(1);
  EXPECT_EQ(d->sceneName(), "MainMenu");
}

// Half way through a step, the way back is still one tap, and nothing half done is kept.
TEST_F(WayBackTest, LeavingMidStepStoresNothingHalfDone) {
  // A new PIN typed once: the old one stays.
  open("PinChange");
  ASSERT_TRUE(d->tap("newPin"));
  for (const char* k : {"key1", "key2", "key3", "key4", "keyEnter"}) ASSERT_TRUE(d->tap(k));
  ASSERT_TRUE(d->tap("RePin"));
  ASSERT_TRUE(d->tap("key1"));
  ASSERT_TRUE(d->tap("homeButton"));
  d->frames(1);
  EXPECT_EQ(d->sceneName(), "Selection");
  EXPECT_NE(d->engine().settings().GetString("pinNumber"), "1234");

  // The machine left mid-service is still out of cash next time.
  open("WithDrawal");
  for (const char* k : {"key5", "key0", "keyEnter"}) ASSERT_TRUE(d->tap(k));
  ASSERT_TRUE(GameManager::Instance()->IsCash);
  d->wait(3.5);
  ASSERT_TRUE(d->tap("homeButton"));
  d->frames(1);
  EXPECT_FALSE(GameManager::Instance()->IsCash);
  EXPECT_EQ(d->engine().settings().GetString("lvl2"), "");

  // A vending machine left with a coin in it, before the third treat: nothing stored.
  open("Chocolate");
  ASSERT_TRUE(d->tap("coinButton"));
  d->wait(3);
  d->back();
  d->frames(1);
  EXPECT_EQ(d->sceneName(), "VendingMenu");
  EXPECT_EQ(d->engine().settings().GetString("lvl9"), "");
}

// Leaving a lesson once its slip is out keeps it earned, as its Next would.
TEST_F(WayBackTest, LeavingAFinishedLessonKeepsItEarned) {
  open("Statement");
  d->wait(7.5);
  ASSERT_TRUE(d->find("nextButton"));
  ASSERT_TRUE(d->tap("homeButton"));
  d->frames(1);
  EXPECT_EQ(d->sceneName(), "Selection");
  EXPECT_EQ(d->engine().settings().GetString("lvl5"), "true");
}

}  // namespace

// The grown-ups' gate across runs of the game: a restart (or a browser's reload) neither skips
// its cool-down nor forgets a wrong answer, whichever way the clock was set meanwhile; and a
// right answer starts the count of wrong ones afresh.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "frontends/headless/game_driver.h"
#include "game/shell/ParentalGate.h"
#include "support/grown_up.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using mm::test::gateQuestion;
using mm::test::passGate;
using mm::test::readGate;
using mm::test::typeAtGate;

namespace {

double g_wall = 1.8e9;  // the wall clock the gate reads, in seconds

class GateAcrossRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    ParentalGate::wallClock = [] { return g_wall; };
  }
  void TearDown() override { ParentalGate::wallClock = nullptr; }

  // A new run of the game on the same data folder, at the gate.
  mm::GameDriver& start() {
    driver.reset();
    driver = std::make_unique<mm::GameDriver>(mm::GameDriver::Options{
        .game = app::game(), .dataDir = dir.path(), .scene = "ParentsArea"});
    driver->frames(1);
    return *driver;
  }
  void answerWrong() {
    std::string right = readGate(gateQuestion(*driver));
    ASSERT_EQ(right.size(), 6u);
    right[0] = right[0] == '9' ? '1' : static_cast<char>(right[0] + 1);
    typeAtGate(*driver, right);
  }
  bool locked() {
    auto* key = driver->findAny("gateKey5");
    return key && !key->GetComponent<eng::Button>()->interactable;
  }

  testing_support::TempDir dir;
  std::unique_ptr<mm::GameDriver> driver;
};

}  // namespace

TEST_F(GateAcrossRuns, ARestartKeepsTheCoolDownButNeverPastThirtySecondsFromNow) {
  struct Case {
    const char* what;
    double wallBetween;  // how far the wall clock moved between the runs
    bool lockedAfter;
    const char* message;
  };
  const Case cases[] = {
      {"at once", 0, true, "Too many tries. Please wait 30 seconds."},
      {"ten seconds later", 10, true, "Too many tries. Please wait 20 seconds."},
      {"the clock set back a day", -86400, true, "Too many tries. Please wait 30 seconds."},
      {"the clock set forward a day", 86400, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    answerWrong();
    answerWrong();
    ASSERT_TRUE(locked());
    g_wall += c.wallBetween;
    start();
    EXPECT_EQ(locked(), c.lockedAfter);
    auto* message = driver->find("gateMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<eng::TextLabel>()->text, c.message);
    driver->wait(30.1);  // at most 30 s of the game's own time, then the pad works again
    EXPECT_FALSE(locked());
    EXPECT_TRUE(passGate(*driver));
    g_wall += 60;
  }
}

TEST_F(GateAcrossRuns, OneWrongAnswerIsRememberedAndARightOneStartsTheCountAfresh) {
  start();
  answerWrong();
  start();  // a reload between the two wrong answers gains no third try
  answerWrong();
  EXPECT_TRUE(locked());
  driver->wait(30.1);
  g_wall += 30.1;

  // A wrong answer, a right one, then a wrong one again: no cool-down, in this run or the next.
  for (bool restartBetween : {false, true}) {
    SCOPED_TRACE(restartBetween ? "with a restart" : "in one run");
    start();
    answerWrong();
    EXPECT_FALSE(locked());
    ASSERT_TRUE(passGate(*driver));
    if (restartBetween)
      start();
    else
      driver->loadScene("ParentsArea");
    answerWrong();
    EXPECT_FALSE(locked());
    ASSERT_TRUE(passGate(*driver));
  }
}

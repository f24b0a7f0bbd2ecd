// The house rate prompt: when it is due and what its buttons do (the gate before the store is
// in parents_area_test.cpp).
#include "platform/rate/house_rate_prompt.h"
#include "shell_fixture.h"

class RatePromptTest : public ShellTest {
 protected:
  rate::HouseRatePrompt& prompt() {
    auto* p = dynamic_cast<rate::HouseRatePrompt*>(&rate::prompt());
    p->today = [this] { return day; };
    return *p;
  }
  long day = 20000;
};

TEST_F(RatePromptTest, DueAfterEnoughEventsAtMostOnceEveryFewDaysNeverAfterNoThanks) {
  run("Selection");
  auto& p = prompt();
  for (int i = 0; i < 2; ++i) p.IncrementCustomEvents();
  EXPECT_FALSE(p.ShowIfDue(nullptr));  // two events are not enough
  p.IncrementCustomEvents();
  EXPECT_TRUE(p.ShowIfDue(nullptr));
  EXPECT_FALSE(p.ShowIfDue(nullptr));  // one dialog at a time
  ASSERT_TRUE(driver->tap("rateLaterButton"));
  EXPECT_FALSE(p.showing());

  for (int i = 0; i < 5; ++i) p.IncrementCustomEvents();
  day += 2;
  EXPECT_FALSE(p.ShowIfDue(nullptr));  // too soon
  day += 1;
  EXPECT_TRUE(p.ShowIfDue(nullptr));
  ASSERT_TRUE(driver->tap("rateNoButton"));

  for (int i = 0; i < 5; ++i) p.IncrementCustomEvents();
  day += 30;
  EXPECT_FALSE(p.ShowIfDue(nullptr));  // never again
  // Its counts are stored, so they carry over to the next run.
  EXPECT_EQ(prefs().GetInt("RatePromptDone"), 1);
}

TEST_F(RatePromptTest, ModeSelectionCountsItsChoicesAndShowsThePromptWhenDue) {
  run("Selection");
  for (int i = 0; i < 3; ++i) {
    driver->tap("atmButton");
    driver->loadScene("Selection");
  }
  EXPECT_TRUE(shown("ratePrompt"));
  // The dialog holds the screen: the back key does not leave under it.
  driver->back();
  EXPECT_EQ(driver->sceneName(), "Selection");
}

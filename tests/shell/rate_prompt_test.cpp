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

// The machine choice counts the child's choices, but the prompt waits for a natural break, a
// lesson's Next: never over the choice the child is making. The back key closes it, and the
// child goes on where the Next leads.
TEST_F(RatePromptTest, DueAfterTheChoicesItShowsOnlyAtALessonsNextAndTheBackKeyClosesIt) {
  run("Selection");
  prompt();
  for (int i = 0; i < 3; ++i) {
    driver->tap("atmButton");
    driver->loadScene("Selection");
    driver->frames(2);
  }
  EXPECT_FALSE(shown("ratePrompt")) << "over the machine choice";
  driver->loadScene("Statement");
  driver->wait(7.5);
  ASSERT_TRUE(driver->tap("nextButton"));
  driver->frames(2);
  EXPECT_TRUE(shown("ratePrompt"));
  EXPECT_EQ(driver->sceneName(), "Statement") << "the next screen waits for the dialog";
  // The dialog holds the screen: the back key closes it and does not leave the lesson backwards.
  driver->back();
  driver->frames(2);
  EXPECT_FALSE(shown("ratePrompt"));
  EXPECT_EQ(driver->sceneName(), "AtmOptions") << "on where the Next leads";
  EXPECT_EQ(prefs().GetInt("RatePromptDone"), 0) << "closed as Later";
}

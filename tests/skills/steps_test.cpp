// The rule that moves a child up and down the money steps, played with the day moved by hand.
#include <gtest/gtest.h>

#include "game/shell/SkillSteps.h"

using skills::Event;
using skills::Help;
using skills::Record;
using skills::Rules;

namespace {

const Rules kFollow{6, -1};

// One task played: `mistakes` wrong answers, then right.
Record play(Record r, long long day, int mistakes = 0, const Rules& rules = kFollow) {
  r = skills::begin(r, day, rules);
  for (int i = 0; i < mistakes; ++i) r = skills::after(r, Event::mistake, day, rules);
  return skills::after(r, Event::solved, day, rules);
}

Record climbTo(int step, long long day) {
  Record r;
  while (r.step < step) r = play(r, day);
  return r;
}

}  // namespace

TEST(SkillSteps, UpAfterThreeRightInARowWithoutHelp) {
  Record r;
  r = play(r, 0);
  r = play(r, 0);
  EXPECT_EQ(r.step, 0);
  r = play(r, 0, 1);  // a mistake breaks the run
  r = play(r, 0);
  r = play(r, 0);
  EXPECT_EQ(r.step, 0);
  r = play(r, 0);
  EXPECT_EQ(r.step, 1);
  EXPECT_EQ(r.reached.at(1), 0);
  EXPECT_EQ(r.mastered.at(0).day, 0);
  // The top step is as far as it goes.
  r = climbTo(5, 0);
  for (int i = 0; i < 6; ++i) r = play(r, 0);
  EXPECT_EQ(r.step, 5);
}

TEST(SkillSteps, HelpGrowsWithEachMistakeAndTwoInARowStepDownGently) {
  Record r = climbTo(2, 0);
  r = skills::begin(r, 0, kFollow);
  const Help expected[] = {Help::voiceAgain, Help::glow, Help::hand, Help::hand};
  for (Help h : expected) {
    r = skills::after(r, Event::mistake, 0, kFollow);
    EXPECT_EQ(r.help, h);
  }
  // Four mistakes in a row: down twice, one step at a time; the task in play stays.
  EXPECT_EQ(r.step, 0);
  EXPECT_EQ(r.task.step, 2);
  r = skills::after(r, Event::solved, 0, kFollow);
  EXPECT_EQ(r.help, Help::none);
  EXPECT_TRUE(r.mastered.empty());
  // One mistake in a task, right in the next: no step down.
  r = climbTo(1, 0);
  r = play(r, 0, 1);
  r = play(r, 0, 1);
  EXPECT_EQ(r.step, 1);
  // The first step is the floor.
  Record first;
  first = play(first, 0, 5);
  EXPECT_EQ(first.step, 0);
}

TEST(SkillSteps, AMasteredStepComesBackAfterADayAndAfterAWeekBetweenTheChildsOwnTasks) {
  Record r = climbTo(2, 100);  // steps 0 and 1 mastered on day 100
  // The same day: no warm-up, and never a wait.
  EXPECT_EQ(skills::nextTask(r, 100, kFollow), (skills::Task{2, false}));
  // A day later: step 0 once, then step 1 once, one a day; the climb goes on between.
  EXPECT_EQ(skills::nextTask(r, 101, kFollow), (skills::Task{0, true}));
  r = play(r, 101);
  EXPECT_EQ(r.mastered.at(0).warmups, 1);
  EXPECT_EQ(skills::nextTask(r, 101, kFollow), (skills::Task{2, false}));
  EXPECT_EQ(skills::nextTask(r, 102, kFollow), (skills::Task{1, true}));
  r = play(r, 102);
  // Nothing due again until a week after mastering.
  for (long long d = 103; d < 107; ++d) EXPECT_FALSE(skills::nextTask(r, d, kFollow).warmup) << d;
  EXPECT_EQ(skills::nextTask(r, 107, kFollow), (skills::Task{0, true}));
  r = play(r, 107);
  r = play(r, 108);  // step 1's second warm-up
  EXPECT_EQ(r.mastered.at(1).warmups, 2);
  // Done with both: they do not come back.
  for (long long d = 109; d < 400; d += 30)
    EXPECT_FALSE(skills::nextTask(r, d, kFollow).warmup) << d;
  EXPECT_EQ(r.step, 2);
}

TEST(SkillSteps, AWarmUpGoneWrongStepsBackOne) {
  Record r = climbTo(3, 0);
  ASSERT_TRUE(skills::nextTask(r, 1, kFollow).warmup);
  r = play(r, 1, 2);  // even two mistakes only step back once
  EXPECT_EQ(r.step, 2);
  EXPECT_FALSE(r.mastered.count(2));
  EXPECT_TRUE(r.mastered.count(1));
  // Climbing back (the same day: one warm-up a day) masters the step anew, with a new day for
  // its warm-ups.
  for (int i = 0; i < 3; ++i) r = play(r, 1);
  EXPECT_EQ(r.step, 3);
  EXPECT_EQ(r.mastered.at(2).day, 1);
}

TEST(SkillSteps, AGrownUpsHoldKeepsTheChildOnTheirStep) {
  const Rules hold{6, 1};
  Record r;
  for (int i = 0; i < 6; ++i) r = play(r, 0, 0, hold);
  EXPECT_EQ(skills::nextTask(r, 0, hold).step, 1);
  for (int i = 0; i < 4; ++i) r = play(r, 0, 2, hold);
  EXPECT_EQ(skills::nextTask(r, 0, hold).step, 1);
  // Following the child again starts from where the record was.
  EXPECT_EQ(skills::nextTask(r, 0, kFollow).step, 0);
}

TEST(SkillSteps, TheStoredRecordReadsBackAndADamagedOneReadsAsAFreshChild) {
  Record r = climbTo(3, 20);
  r = play(r, 21);
  r = skills::begin(r, 22, kFollow);
  r = skills::after(r, Event::mistake, 22, kFollow);
  Record back;
  ASSERT_TRUE(skills::decode(skills::encode(r), back));
  EXPECT_EQ(back, r);
  const char* damaged[] = {"",
                           "{",
                           "[]",
                           "{\"step\": 99}",
                           "{\"step\": 1.5}",
                           "{\"step\":1,\"streak\":0,\"misses\":0,\"help\":9}"};
  for (auto* text : damaged) {
    Record into = r;
    EXPECT_FALSE(skills::decode(text, into)) << text;
    EXPECT_EQ(into, r) << text;
  }
}

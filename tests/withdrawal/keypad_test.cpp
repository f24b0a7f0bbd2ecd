// The amount keypad: what Enter does with each typed text, the lock while the screen is busy,
// cancel and the next button.
#include "withdrawal_fixture.h"

namespace wdtest {
namespace {

using WithdrawalKeypad = WithdrawalTest;

struct AmountCase {
  const char* typed;
  enum Outcome { Paid, Emptied, Hint } outcome;
  long long hundreds = 0, fifties = 0;  // the notes of a paid amount
};

TEST_F(WithdrawalKeypad, EnterSortsEachTypedTextByTheAmountRules) {
  const AmountCase cases[] = {
      {"50000", AmountCase::Paid, 500, 0},
      {"50001", AmountCase::Emptied},
      {"125", AmountCase::Hint},
      {"0", AmountCase::Hint},
      {"00", AmountCase::Hint},
      {"0150", AmountCase::Paid, 1, 50},
      {"50", AmountCase::Paid, 0, 50},
      {"", AmountCase::Hint},
      {"99999999999999999999", AmountCase::Hint},    // more than 64 bits hold
      {"9223372036854775807", AmountCase::Emptied},  // the largest that fits: above the limit
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string("typed '") + tc.typed + "'");
    start();
    readyMachine();
    d().takeLog();
    typeAndEnter(tc.typed);
    auto log = d().takeLog();
    switch (tc.outcome) {
      case AmountCase::Paid:
        EXPECT_TRUE(has(log, "value" + std::to_string(tc.hundreds * 100 + tc.fifties)));
        EXPECT_TRUE(has(log, "prefix" + std::to_string(tc.hundreds)));
        EXPECT_TRUE(has(log, "postfix" + std::to_string(tc.fifties)));
        EXPECT_TRUE(ctl().stopPressing);
        EXPECT_FALSE(shown("hint"));
        break;
      case AmountCase::Emptied:
        EXPECT_EQ(amountText(), "");
        EXPECT_FALSE(shown("hint"));
        EXPECT_FALSE(has(log, "na jani wapis"));
        break;
      case AmountCase::Hint:
        EXPECT_EQ(amountText(), tc.typed);
        EXPECT_TRUE(shown("hint"));
        EXPECT_TRUE(has(log, "na jani wapis"));
        break;
    }
    if (tc.outcome != AmountCase::Paid) {
      // Refused: the keypad stays usable and the machine unchanged.
      EXPECT_FALSE(ctl().stopPressing);
      EXPECT_TRUE(shown("padButton"));
      d().tap("keyClear");
      d().tap("key5");
      d().tap("key0");
      EXPECT_EQ(amountText().substr(amountText().size() - 2), "50");
    }
  }
}

TEST_F(WithdrawalKeypad, RefusedAmountsLeaveTheMachineStateAlone) {
  for (const char* typed : {"125", "", "50001", "0"}) {
    typeAndEnter(typed);
    for (int i = 0; i < 25; ++i) d().tap("keyClear");
  }
  EXPECT_FALSE(GameManager::Instance()->IsCash);
  typeAndEnter("50");
  EXPECT_TRUE(GameManager::Instance()->IsCash);
}

TEST_F(WithdrawalKeypad, DigitsHaveNoLimitAndBackspaceStopsAtEmpty) {
  for (int i = 0; i < 30; ++i) d().tap("key7");
  EXPECT_EQ(amountText(), std::string(30, '7'));
  for (int i = 0; i < 32; ++i) d().tap("keyClear");
  EXPECT_EQ(amountText(), "");
}

TEST_F(WithdrawalKeypad, KeysOnlyBeepWhileTheScreenIsBusy) {
  readyMachine();
  typeAndEnter("100");
  d().takeSounds();
  d().takeLog();
  // The keypad stays on screen for 0.2 s after Enter: every key there only beeps.
  for (const char* key : {"key5", "keyClear", "keyCancel", "keyEnter"}) ASSERT_TRUE(d().tap(key));
  EXPECT_EQ(soundStarts("digitalButton"), 4);
  EXPECT_EQ(amountText(), "$100");  // taken, so written as money; no key changes it
  d().frames(2);
  EXPECT_EQ(d().sceneName(), "WithDrawal");
  EXPECT_FALSE(has(d().takeLog(), "value100"));  // no second pay-out

  // While servicing the keypad is hidden; its operations still only beep.
  start();
  typeAndEnter("100");
  d().wait(3);
  d().takeSounds();
  auto& c = ctl();
  c.EnterPin(4);
  c.clear();
  c.Cancel();
  c.Enter();
  d().frames(2);
  EXPECT_EQ(soundStarts("digitalButton"), 4);
  EXPECT_EQ(amountText(), "$100");
  EXPECT_EQ(d().sceneName(), "WithDrawal");
  EXPECT_FALSE(GameManager::Instance()->IsRecsipt);
}

TEST_F(WithdrawalKeypad, CancelGoesBackToTheOptions) {
  d().tap("key5");
  d().takeSounds();
  ASSERT_TRUE(d().tap("keyCancel"));
  EXPECT_EQ(soundStarts("digitalButton"), 1);
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmOptions");
}

TEST_F(WithdrawalKeypad, NextButtonRecordsProgressAndGoesToLogin) {
  readyMachine();
  typeAndEnter("100");
  d().wait(2.75);
  ASSERT_TRUE(shown("nextbutton"));
  EXPECT_EQ(eng::Prefs().GetString("lvl2"), "");
  d().takeSounds();
  ASSERT_TRUE(d().tap("nextbutton"));
  EXPECT_EQ(soundStarts("buttonClick"), 1);
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmLogin");
  EXPECT_EQ(eng::Prefs().GetString("lvl2"), "true");
  start(/*newProcess=*/true);  // a restart keeps it
  EXPECT_EQ(eng::Prefs().GetString("lvl2"), "true");
}

}  // namespace
}  // namespace wdtest

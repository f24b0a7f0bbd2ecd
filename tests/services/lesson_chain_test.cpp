// The services as a child meets them: each finished lesson opens the next button of the ATM
// options menu, and the balance inquiry at the end opens the vending machine.
#include "services_fixture.h"

namespace {
class LessonChain : public ServiceScene {
 protected:
  // Opens the options menu, checks that option `button` is the newest one unlocked, and presses it.
  void choose(int button, const std::string& expectScene) {
    if (d().sceneName() != "AtmOptions") d().loadScene("AtmOptions");
    for (int b = button + 1; b <= 5; ++b)
      EXPECT_FALSE(interactable("atmButtonOptions" + std::to_string(b))) << "button " << b << " too early";
    ASSERT_TRUE(interactable("atmButtonOptions" + std::to_string(button))) << "button " << button;
    ASSERT_TRUE(d().tap("atmButtonOptions" + std::to_string(button)));
    d().frames(1);
    ASSERT_EQ(d().sceneName(), expectScene);
  }
  void next(const std::string& expectScene) {
    ASSERT_GE(untilShown("nextButton"), 0);
    ASSERT_TRUE(d().tap("nextButton"));
    d().frames(1);
    ASSERT_EQ(d().sceneName(), expectScene);
  }
};
}  // namespace

TEST_F(LessonChain, BillsFastCashStatementTransferThenBalanceUnlockEachOther) {
  open("Selection");
  d().engine().settings().SetString("lvl2", "true");  // the withdrawal lesson, finished before

  choose(1, "BillsMenu");
  tapAll({"bill0", "newPin"});
  type("1243");
  tapAll({"keyEnter", "RePin"});
  type("100");
  tapAll({"keyEnter"});
  next("AtmLogin");

  choose(2, "FastCash");
  tapAll({"amount100"});
  next("AtmLogin");

  choose(3, "Statement");
  next("AtmOptions");

  choose(4, "FundsTransfer");
  tapAll({"transferButton", "newPin"});
  type("4321");
  tapAll({"keyEnter", "RePin"});
  type("125");
  tapAll({"keyEnter"});
  next("AtmLogin");

  EXPECT_EQ(prefInt("unlock"), 0);
  choose(5, "BalanceInquiry");
  next("Selection");
  EXPECT_EQ(prefInt("unlock"), 1);
  for (auto* key : {"lvl3", "lvl4", "lvl5", "lvl6", "lvl7"}) EXPECT_EQ(pref(key), "true") << key;
}

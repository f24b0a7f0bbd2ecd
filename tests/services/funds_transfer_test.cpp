// Funds transfer: any full entry is accepted; the arrow leads from field to field.
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/services/fundsController_t.h"
#include "game/shell/StaticVariables.h"
#include "services_fixture.h"

namespace {
::testing::AssertionResult arrowAt(mm::GameDriver& d, float x, float y) {
  auto* arrow = d.find("Arrow");
  if (!arrow) return ::testing::AssertionFailure() << "no arrow";
  auto p = arrow->position();
  if (arrow->GetComponent<eng::SpriteRenderer>()->color.a < 1)
    return ::testing::AssertionFailure() << "arrow hidden";
  if (std::abs(p.x - x) > 1e-4f || p.y > y + 1e-4f || p.y < y - 0.2f - 1e-4f)
    return ::testing::AssertionFailure() << "arrow at " << p.x << ", " << p.y;
  return ::testing::AssertionSuccess();
}

class FundsTransfer : public ServiceScene {
 protected:
  void SetUp() override { open("FundsTransfer"); }
  void transfer(const std::string& account, const std::string& amount) {
    tapAll({"transferButton", "newPin"});
    type(account);
    tapAll({"keyEnter", "RePin"});
    type(amount);
    ASSERT_TRUE(d().tap("keyEnter"));
  }
};
}  // namespace

TEST_F(FundsTransfer, ZerosAreAcceptedLikeAnyOtherNumberAndTheNextButtonUnlocksTheBalance) {
  EXPECT_TRUE(arrowAt(d(), 0, fundsController_t::kAccountArrow.y));
  for (auto* hidden : {"accountField", "amountField", "padButton", "hint", "slip", "nextButton"})
    EXPECT_FALSE(shown(hidden)) << hidden;

  ASSERT_TRUE(d().tap("transferButton"));
  for (auto* field : {"accountField", "amountField", "accountTxt", "amountTxt"})
    EXPECT_TRUE(shown(field)) << field;
  EXPECT_TRUE(arrowAt(
      d(), 0, fundsController_t::kAccountArrow.y));  // at the account field, the one to tap first
  EXPECT_TRUE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));

  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_TRUE(shown("padButton"));
  type("000");
  EXPECT_FALSE(interactable("keyEnter"));
  type("0");
  EXPECT_EQ(text("pinSterics"), "0000");
  EXPECT_TRUE(interactable("keyEnter"));
  EXPECT_FALSE(interactable("key1"));
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(StaticVariables::passwordNumber, 1);
  EXPECT_TRUE(arrowAt(d(), 0, fundsController_t::kAmountArrow.y));
  EXPECT_TRUE(shown("hidden1"));
  EXPECT_FALSE(shown("pinSterics"));

  ASSERT_TRUE(d().tap("RePin"));
  type("00");
  EXPECT_FALSE(interactable("keyEnter"));
  type("0");
  fundsController_t::obj->EnterPin(5);  // a fourth digit never fits the amount
  EXPECT_EQ(text("pinSterics2"), "000");
  d().takeLog();
  startedClips();
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(logWithoutCounters(), (std::vector<std::string>{"0000", "000", "yes"}));
  EXPECT_TRUE(shown("hint"));
  EXPECT_FALSE(shown("accountField"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_EQ(count(startedClips(), "transectionProcessing"), 1);

  EXPECT_NEAR(untilShown("slip"), 2.0, kFrameSlack);
  EXPECT_EQ(text("slipAmount"), "$0");  // the amount sent, written as money once entered
  EXPECT_TRUE(shown("nextButton"));
  EXPECT_FALSE(shown("hint"));
  EXPECT_EQ(d().find("Arrow")->GetComponent<eng::SpriteRenderer>()->color.a, 0);
  EXPECT_FALSE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_GT(d().find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);
  EXPECT_EQ(pref("lvl6"), "");

  startedClips();
  ASSERT_TRUE(d().tap("nextButton"));
  EXPECT_EQ(count(startedClips(), "buttonClick"), 1);
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmLogin");
  EXPECT_EQ(pref("lvl6"), "true");
}

TEST_F(FundsTransfer, CancelInTheAmountStageReturnsToAnEmptyAccountField) {
  tapAll({"transferButton", "newPin"});
  type("1234");
  tapAll({"keyEnter"});
  // A tap on the confirmed account field reaches neither the field nor the button beneath it.
  ASSERT_TRUE(d().tap("accountField"));
  EXPECT_EQ(StaticVariables::passwordNumber, 1);
  EXPECT_TRUE(arrowAt(d(), 0, fundsController_t::kAmountArrow.y));
  ASSERT_TRUE(d().tap("RePin"));
  type("56");
  ASSERT_TRUE(d().tap("keyCancel"));
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinTxt2"), "");
  EXPECT_EQ(text("pinSterics2"), "");
  EXPECT_TRUE(shown("pinSterics"));
  EXPECT_FALSE(shown("hidden1"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_TRUE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));
  EXPECT_TRUE(arrowAt(d(), 0, fundsController_t::kAccountArrow.y));

  // Backspace on the empty field: a beep, the digit keys back on, enter off.
  ASSERT_TRUE(d().tap("newPin"));
  startedClips();
  ASSERT_TRUE(d().tap("keyClear"));
  EXPECT_EQ(count(startedClips(), "digitalButton"), 1);
  EXPECT_FALSE(interactable("keyEnter"));
  EXPECT_TRUE(interactable("key9"));
  type("9876");
  tapAll({"keyEnter", "RePin"});
  type("543");
  d().takeLog();
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(logWithoutCounters(), (std::vector<std::string>{"9876", "543", "yes"}));
}

TEST_F(FundsTransfer, ASecondTransferCanFollowInTheSameVisit) {
  transfer("1111", "222");
  d().wait(2.0 + kFrameSlack);
  ASSERT_TRUE(shown("nextButton"));

  ASSERT_TRUE(d().tap("transferButton"));
  EXPECT_FALSE(shown("slip"));
  EXPECT_FALSE(shown("nextButton"));
  EXPECT_TRUE(boxOn("newPin"));
  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_EQ(text("pinSterics"), "");
  type("3333");
  tapAll({"keyEnter", "RePin"});
  type("444");
  d().takeLog();
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(logWithoutCounters(), (std::vector<std::string>{"3333", "444", "yes"}));
  EXPECT_NEAR(untilShown("nextButton"), 2.0, kFrameSlack);
  EXPECT_EQ(pref("lvl6"), "");
}

// The processing message covers the transfer button, so a tap there cannot reopen the fields.
TEST_F(FundsTransfer, TheTransferButtonRestsWhileTheMoneyIsOnItsWay) {
  transfer("1234", "567");
  ASSERT_TRUE(d().tap("transferButton"));
  EXPECT_FALSE(shown("accountField"));
  d().wait(2.0 + kFrameSlack);
  EXPECT_TRUE(shown("nextButton"));
  EXPECT_FALSE(shown("accountField"));
}

// Bill payment: the account number and the amount must match the picked bill.
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/services/billController_t.h"
#include "game/shell/StaticVariables.h"
#include "services_fixture.h"

namespace {
// Where the hint arrow is while it bobs: between its place and 0.2 below.
::testing::AssertionResult arrowAt(mm::GameDriver& d, float x, float y) {
  auto* arrow = d.find("Arrow");
  if (!arrow) return ::testing::AssertionFailure() << "no arrow";
  auto p = arrow->position();
  auto a = arrow->GetComponent<eng::SpriteRenderer>()->color.a;
  if (a < 1) return ::testing::AssertionFailure() << "arrow hidden";
  if (std::abs(p.x - x) > 1e-4f || p.y > y + 1e-4f || p.y < y - 0.2f - 1e-4f)
    return ::testing::AssertionFailure() << "arrow at " << p.x << ", " << p.y;
  return ::testing::AssertionSuccess();
}
bool arrowHidden(mm::GameDriver& d) {
  return d.find("Arrow")->GetComponent<eng::SpriteRenderer>()->color.a == 0;
}

class BillPayment : public ServiceScene {
 protected:
  void SetUp() override { open("BillsMenu"); }
  void accountStage(int bill) {
    ASSERT_TRUE(d().tap("bill" + std::to_string(bill)));
    ASSERT_TRUE(d().tap("newPin"));
  }
  void pay(int bill, const std::string& account, const std::string& amount) {
    accountStage(bill);
    type(account);
    tapAll({"keyEnter", "RePin"});
    type(amount);
    ASSERT_TRUE(d().tap("keyEnter"));
    ASSERT_TRUE(shown("hint"));
    d().wait(4.0 + kFrameSlack);
  }
};
}  // namespace

TEST_F(BillPayment, Bill2TakesItsAccountNumberThenItsAmountAndPrintsTheSlip) {
  EXPECT_TRUE(shown("optionButttons"));
  for (auto* hidden :
       {"accountField", "amountField", "accountTxt", "amountTxt", "padButton", "hint", "slip",
        "nextButton", "invalidAmount", "invalidAccountNumber", "arrayOfBill2"})
    EXPECT_FALSE(shown(hidden)) << hidden;

  ASSERT_TRUE(d().tap("bill2"));
  EXPECT_EQ(StaticVariables::billNumber, 2);
  EXPECT_TRUE(shown("arrayOfBill2"));
  EXPECT_FALSE(shown("arrayOfBill1"));
  EXPECT_FALSE(shown("optionButttons"));
  for (auto* field : {"accountField", "amountField", "accountTxt", "amountTxt"})
    EXPECT_TRUE(shown(field)) << field;
  EXPECT_TRUE(arrowAt(d(), billController_t::kAccountArrow.x, billController_t::kAccountArrow.y));
  EXPECT_TRUE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));

  // The child reads the numbers off the bill itself.
  EXPECT_EQ(text("billAccount"), "Account: 1243");  // the first bill's labels come first
  auto* bill2 = d().find("arrayOfBill2");
  EXPECT_EQ(bill2->findChild("billAccount")->GetComponent<eng::TextLabel>()->text, "Account: 2500");
  EXPECT_EQ(bill2->findChild("billAmount")->GetComponent<eng::TextLabel>()->text, "Amount: $200");

  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_TRUE(shown("padButton"));
  EXPECT_TRUE(arrowHidden(d()));
  EXPECT_FALSE(boxOn("newPin"));
  type("250");
  EXPECT_FALSE(interactable("keyEnter"));
  type("0");
  EXPECT_EQ(text("pinSterics"), "2500");  // digits, not asterisks
  EXPECT_TRUE(interactable("keyEnter"));
  EXPECT_FALSE(interactable("key5"));
  // A fifth digit is refused even when it gets through.
  billController_t::obj->EnterPin(7);
  EXPECT_EQ(text("pinTxt"), "2500");

  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(StaticVariables::txt2);
  EXPECT_EQ(StaticVariables::passwordNumber, 1);
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(shown("pinSterics"));
  EXPECT_TRUE(shown("hidden1"));
  EXPECT_TRUE(boxOn("RePin"));
  EXPECT_TRUE(arrowAt(d(), billController_t::kAmountArrow.x, billController_t::kAmountArrow.y));
  EXPECT_TRUE(interactable("key5"));
  EXPECT_FALSE(interactable("keyEnter"));

  ASSERT_TRUE(d().tap("RePin"));
  EXPECT_TRUE(shown("padButton"));
  d().takeLog();
  type("200");
  EXPECT_EQ(text("pinSterics2"), "200");
  EXPECT_TRUE(interactable("keyEnter"));
  startedClips();
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(logWithoutCounters(), (std::vector<std::string>{"200", "2500", "200", "yes"}));
  EXPECT_TRUE(shown("hint"));
  for (auto* field :
       {"accountField", "amountField", "accountTxt", "amountTxt", "padButton", "hidden1"})
    EXPECT_FALSE(shown(field)) << field;
  EXPECT_TRUE(shown("arrayOfBill2"));
  EXPECT_EQ(count(startedClips(), "transectionProcessing"), 1);

  EXPECT_NEAR(untilShown("slip"), 2.0, kFrameSlack);
  EXPECT_EQ(text("slipAmount"), "$200");
  EXPECT_FALSE(shown("hint"));
  EXPECT_TRUE(arrowHidden(d()));
  EXPECT_FALSE(shown("nextButton"));
  EXPECT_NEAR(untilShown("nextButton"), 2.0, kFrameSlack);
  EXPECT_TRUE(shown("optionButttons"));
  EXPECT_FALSE(shown("arrayOfBill2"));
  EXPECT_TRUE(shown("slip"));
  EXPECT_FALSE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinTxt2"), "");
  EXPECT_GT(d().find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);
  EXPECT_EQ(pref("lvl3"), "");

  ASSERT_TRUE(d().tap("nextButton"));
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmLogin");
  EXPECT_EQ(pref("lvl3"), "true");
  // Leaving keeps the accepted account flag for the rest of the run.
  EXPECT_TRUE(StaticVariables::txt2);
}

TEST_F(BillPayment, AWrongAccountAndAWrongAmountShowTheirMessageUntilBackspace) {
  accountStage(2);
  type("2000");  // bill 1's account number
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(shown("invalidAccountNumber"));
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_FALSE(StaticVariables::txt2);
  EXPECT_TRUE(shown("padButton"));
  ASSERT_TRUE(d().tap("key5"));  // refused: the field is full
  EXPECT_EQ(text("pinSterics"), "2000");
  EXPECT_TRUE(shown("invalidAccountNumber"));

  tapAll({"keyClear", "keyClear", "keyClear"});
  EXPECT_FALSE(shown("invalidAccountNumber"));
  EXPECT_EQ(text("pinSterics"), "2");
  type("500");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_FALSE(shown("invalidAccountNumber"));
  EXPECT_TRUE(StaticVariables::txt2);

  tapAll({"RePin"});
  type("150");  // bill 1's amount
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(shown("invalidAmount"));
  EXPECT_FALSE(shown("hint"));
  tapAll({"keyClear", "keyClear"});
  EXPECT_FALSE(shown("invalidAmount"));
  type("00");
  EXPECT_EQ(text("pinSterics2"), "100");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(shown("invalidAmount"));
  tapAll({"keyClear", "keyClear", "keyClear"});
  type("200");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_FALSE(shown("invalidAmount"));
  EXPECT_TRUE(shown("hint"));
  EXPECT_GE(untilShown("nextButton"), 0);
}

TEST_F(BillPayment, CancelInTheAmountStageStartsTheSameBillAgain) {
  accountStage(2);
  type("2500");
  tapAll({"keyEnter", "RePin"});
  type("20");
  startedClips();
  ASSERT_TRUE(d().tap("keyCancel"));
  EXPECT_EQ(count(startedClips(), "digitalButton"), 1);
  EXPECT_FALSE(StaticVariables::txt2);
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinTxt2"), "");
  EXPECT_EQ(text("pinSterics"), "");
  EXPECT_EQ(text("pinSterics2"), "");
  EXPECT_TRUE(shown("pinSterics"));
  EXPECT_FALSE(shown("hidden1"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_TRUE(boxOn("newPin"));
  EXPECT_FALSE(boxOn("RePin"));
  EXPECT_TRUE(arrowAt(d(), billController_t::kAccountArrow.x, billController_t::kAccountArrow.y));
  EXPECT_TRUE(shown("arrayOfBill2"));
  EXPECT_EQ(StaticVariables::billNumber, 2);

  // Backspace on the empty field only beeps and resets the keys.
  ASSERT_TRUE(d().tap("newPin"));
  startedClips();
  ASSERT_TRUE(d().tap("keyClear"));
  EXPECT_EQ(count(startedClips(), "digitalButton"), 1);
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_FALSE(interactable("keyEnter"));
  EXPECT_TRUE(interactable("key0"));

  type("2500");
  tapAll({"keyEnter", "RePin"});
  type("200");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(shown("hint"));
}

TEST_F(BillPayment, ASecondBillCanBePaidInTheSameVisit) {
  pay(0, "1243", "100");
  ASSERT_TRUE(shown("nextButton"));
  EXPECT_TRUE(arrowHidden(d()));

  ASSERT_TRUE(d().tap("bill3"));
  EXPECT_FALSE(shown("slip"));
  EXPECT_FALSE(shown("nextButton"));
  EXPECT_TRUE(shown("arrayOfBill3"));
  EXPECT_FALSE(shown("arrayOfBill0"));
  EXPECT_TRUE(arrowAt(d(), billController_t::kAccountArrow.x, billController_t::kAccountArrow.y));
  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_EQ(text("pinSterics"), "");  // the first payment's digits are gone
  type("3000");
  tapAll({"keyEnter", "RePin"});
  type("300");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_GE(untilShown("nextButton"), 0);
  EXPECT_EQ(pref("lvl3"), "");
  ASSERT_TRUE(d().tap("nextButton"));
  d().frames(1);
  EXPECT_EQ(pref("lvl3"), "true");
}

// Every bill of the table is payable with the numbers printed on its picture, also where the
// amounts are scaled into more digits (100 is ¥10,000 and ₹1,000).
TEST_F(BillPayment, EveryBillIsPaidWithTheNumbersOnItsPicture) {
  for (const char* currency : {"", "JPY", "INR"}) {
    if (*currency) {
      ASSERT_TRUE(d().engine().money().setCurrency(currency));
      open("BillsMenu");
    }
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(currency) + " bill " + std::to_string(i));
      auto* picture = d().findAny("arrayOfBill" + std::to_string(i));
      // A child types the digits it reads ("$200" is 2, 0, 0).
      auto numberOn = [&](const char* label) {
        auto t = picture->findChild(label)->GetComponent<eng::TextLabel>()->text;
        std::string digits;
        for (char ch : t.substr(t.find(": ") + 2))
          if (ch >= '0' && ch <= '9') digits += ch;
        return digits;
      };
      pay(i, numberOn("billAccount"), numberOn("billAmount"));
      EXPECT_TRUE(shown("nextButton"));
      EXPECT_FALSE(shown("invalidAccountNumber"));
      EXPECT_FALSE(shown("invalidAmount"));
    }
  }
}

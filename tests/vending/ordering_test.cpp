// Keying an order: what the letter, number and OK buttons do with and without a coin.
#include "vending_fixture.h"

TEST_F(VendingTest, KeysAndOkBeforeAnyCoinOnlyClick) {
  open("Chocolate");
  keyIn("A", "1");
  EXPECT_EQ(soundStarts("buttonClick"), 3);
  EXPECT_EQ(vc().orderName, "");
  EXPECT_EQ(vc().orderNumber, "");
  EXPECT_EQ(countShown("A1"), 1) << "nothing drops without a coin";
  EXPECT_FALSE(vc().padStoper);
  for (const char* k : {"A", "B", "C", "1", "2"}) EXPECT_TRUE(interactable(k)) << k;
  auto log = d().takeLog();
  EXPECT_EQ(log, (std::vector<std::string>{"A", ""}));
  d().wait(kDispense + kSlack);
  EXPECT_EQ(countShown("A1"), 1);
}

TEST_F(VendingTest, ASecondLetterReplacesTheFirst) {
  open("CupCake");
  insertCoin();
  d().tap("A");
  EXPECT_FALSE(interactable("A")) << "the chosen letter stays marked";
  d().tap("B");
  EXPECT_EQ(vc().orderName, "B");
  EXPECT_TRUE(interactable("A"));
  EXPECT_FALSE(interactable("B"));
  EXPECT_TRUE(interactable("C"));
  d().tap("2");
  d().tap("okButton");
  d().wait(kDispense + kSlack);
  ASSERT_NE(vc().tempObj, nullptr);
  EXPECT_EQ(vc().tempObj->name(), "B2");
  for (const char* k : {"A", "B", "C", "1", "2"}) EXPECT_TRUE(interactable(k)) << "OK frees " << k;
}

namespace {
struct PartialCode {
  const char* name;
  std::vector<std::string> keys;  // pressed before OK
  const char* code;               // what OK looks for
};
class CodeMatchingNothing : public VendingTest,
                            public ::testing::WithParamInterface<PartialCode> {};
}  // namespace

TEST_P(CodeMatchingNothing, KeepsTheCoinAndClearsTheChoice) {
  open("Food");
  insertCoin();
  for (auto& k : GetParam().keys) d().tap(k);
  d().takeLog();
  d().tap("okButton");
  EXPECT_EQ(d().takeLog(), std::vector<std::string>{GetParam().code});
  d().wait(kDispense + kSlack);
  EXPECT_EQ(vc().moenyCount, 1);
  EXPECT_EQ(vc().moneyTxt->text, "$1");
  EXPECT_FALSE(vc().padStoper);
  EXPECT_FALSE(shown("hider"));
  EXPECT_EQ(vc().tempObj, nullptr);
  EXPECT_EQ(vc().orderName + vc().orderNumber, "");
  for (const char* k : {"A", "B", "C", "1", "2"}) EXPECT_TRUE(interactable(k)) << k;
  // The same coin still buys a product.
  keyIn("C", "1");
  d().wait(kDispense + kSlack);
  ASSERT_NE(vc().tempObj, nullptr);
  EXPECT_EQ(vc().tempObj->name(), "C1");
  EXPECT_EQ(vc().moenyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Partial, CodeMatchingNothing,
                         ::testing::Values(PartialCode{"LetterOnly", {"A"}, "A"},
                                           PartialCode{"NumberOnly", {"2"}, "2"},
                                           PartialCode{"Nothing", {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VendingTest, TheCoverStopsASecondOrderWhileTheFirstIsServed) {
  open("Chocolate");
  insertCoin();
  keyIn("A", "2");
  d().takeSounds();
  d().wait(0.5);
  // The coin is still counted during the drop; only the cover keeps these from ordering again.
  EXPECT_EQ(vc().moenyCount, 1);
  keyIn("A", "2");
  EXPECT_EQ(soundStarts("buttonClick"), 0) << "the presses land on the cover";
  d().wait(kDispense + kSlack);
  EXPECT_EQ(countShown("A2"), 2) << "the shelf product and one copy";
  EXPECT_EQ(vc().moenyCount, 0);
  // Waiting in the tray: still covered.
  keyIn("B", "1");
  EXPECT_EQ(countShown("B1"), 1);
  EXPECT_EQ(soundStarts("buttonClick"), 0);
}

// What the parents' area reads and sets of the money steps: each step reached and when, in the
// currency's own ladder, and the grown-ups' hold, allowance and top-up as the game then plays
// them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/spoken_amount.h"
#include "engine/sprite.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/ChildSkills.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"
#include "game/vending/PriceStep.h"
#include "support/game_test.h"

namespace {

class ParentsReport : public mm::test::GameTest {
 protected:
  void SetUp() override {
    ::setenv("MM_TODAY", "2027-01-04", 1);
    open("Showcase");
    engine().settings().SetString("lvl9", "true");
    engine().settings().SetString("lvl10", "true");
    ASSERT_TRUE(engine().money().setCurrency("EUR"));
  }
  void TearDown() override { ::unsetenv("MM_TODAY"); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& s : childSkills::report()) out.push_back(s.name);
    return out;
  }
};

TEST_F(ParentsReport, ListsTheCurrencysStepsWithWhenEachWasReachedAndWhereTheChildIs) {
  skills::Record r;
  r.step = 1;
  r.reached = {{0, childMoney::today() - 3}, {1, childMoney::today()}};
  r.mastered = {{0, {childMoney::today(), 0}}};
  engine().settings().SetString(childMoney::kVendingSteps, skills::encode(r));
  const auto report = childSkills::report();
  EXPECT_EQ(names(), (std::vector<std::string>{"count", "make10", "make20", "makeMinor", "change",
                                               "save", "howMuch", "enough"}));
  EXPECT_TRUE(report[0].reached && report[0].mastered && !report[0].current);
  EXPECT_EQ(childSkills::dateText(report[0].reachedDay), "1/1/2027");
  EXPECT_TRUE(report[1].reached && report[1].current && !report[1].mastered);
  EXPECT_FALSE(report[2].reached || report[2].current);
  EXPECT_TRUE(report[6].atCashMachine && !report[5].atCashMachine);
  // Every line has its words and its curriculum line in every language.
  for (auto& language : engine().catalog().languages())
    for (auto& s : report) {
      EXPECT_NE(engine().catalog().find(language, s.wordsKey), nullptr) << language << s.name;
      EXPECT_NE(engine().catalog().find(language, s.curriculumKey), nullptr) << language << s.name;
    }
  engine().setLanguage("de");
  EXPECT_EQ(childSkills::dateText(report[1].reachedDay), "4.1.2027");
  // The yen has no minor unit, so no step for one.
  ASSERT_TRUE(engine().money().setCurrency("JPY"));
  EXPECT_EQ(names(), (std::vector<std::string>{"count", "make10", "make20", "change", "save",
                                               "howMuch", "enough"}));
}

TEST_F(ParentsReport, AHeldStepIsWhatTheMachinePlaysUntilTheGrownUpFollowsTheChildAgain) {
  EXPECT_FALSE(childSkills::setHold(99));
  EXPECT_FALSE(childSkills::setHold(-2));
  EXPECT_EQ(childSkills::hold(), -1);
  ASSERT_TRUE(childSkills::setHold(2));
  open("Chocolate");
  drain();
  ASSERT_TRUE(PriceStep::obj && PriceStep::obj->on());
  EXPECT_EQ(PriceStep::obj->record().task.step, 2);
  EXPECT_TRUE(childSkills::report()[2].current);
  ASSERT_TRUE(childSkills::setHold(-1));
  open("Chocolate");
  drain();
  EXPECT_EQ(PriceStep::obj->record().task.step, 0);
}

TEST_F(ParentsReport, TheAllowanceAndATopUpAreWhatTheCashMachineThenAllows) {
  EXPECT_EQ(childSkills::allowance(), 20);
  for (int bad : {0, -5, 1001}) EXPECT_FALSE(childSkills::setAllowance(bad)) << bad;
  ASSERT_TRUE(childSkills::setAllowance(30));
  EXPECT_EQ(childMoney::allowance(), 3000);
  EXPECT_EQ(childMoney::canWithdraw(2500), childMoney::Refusal::none);
  EXPECT_EQ(childMoney::canWithdraw(3100), childMoney::Refusal::overAllowance);
  const auto before = childSkills::balances().account;
  ASSERT_TRUE(childSkills::topUp(50));
  EXPECT_EQ(childSkills::balances().account, before + 5000);
  for (int bad : {0, 1001}) EXPECT_FALSE(childSkills::topUp(bad)) << bad;
  // Never above what a child could hold: 100 000 of the scale.
  int gifts = 0;
  while (childSkills::topUp(1000) && gifts < 200) ++gifts;
  EXPECT_LE(childSkills::balances().account, childMoney::limits().bound);
  EXPECT_LT(gifts, 200);
}

}  // namespace

namespace {

const char* const kCurrencies[] = {"EUR", "USD", "GBP", "CHF", "BRL",
                                   "CAD", "AUD", "MXN", "INR", "JPY"};

}  // namespace

// Each machine step in each currency and each language: the prices, the coins and the
// machine's words on screen are the amounts as the family writes them, and the voice has the
// words to say every price and every coin.
TEST_F(ParentsReport, EveryStepPlaysInEveryCurrencyAndLanguageWrittenAndSpoken) {
  const auto assets = engine().asset("");
  const std::vector<std::string> languages = engine().catalog().languages();
  for (const char* code : kCurrencies) {
    ASSERT_TRUE(engine().money().setCurrency(code)) << code;
    const auto& steps = ladder::of(code);
    for (const auto& language : languages) {
      engine().setLanguage(language);
      eng::Currency currency;
      std::string error;
      ASSERT_TRUE(
          eng::readCurrency(assets / "money" / (std::string(code) + ".json"), currency, error))
          << code << ": " << error;
      ASSERT_TRUE(currency.names.count(language)) << code << " has no names in " << language;
      for (int i = 0; i < static_cast<int>(steps.size()) && steps[i].name != "save"; ++i) {
        const std::string where = std::string(code) + " " + language + " " + steps[i].name;
        skills::Record r;
        r.step = i;
        engine().settings().SetString(childMoney::kVendingSteps, skills::encode(r));
        open("Chocolate");
        ASSERT_TRUE(PriceStep::obj && PriceStep::obj->on()) << where;
        auto& step = *PriceStep::obj;
        EXPECT_EQ(engine().catalog().language(), language) << where;
        const eng::NumberWords numbers = engine().catalog().numbers(language);
        const auto price = step.price("A1");
        EXPECT_EQ(text("priceA1"), eng::MoneyText(price)) << where;
        ASSERT_TRUE(d().tap("A"));
        ASSERT_TRUE(d().tap("1"));
        EXPECT_NE(text("moneyWords").find(eng::MoneyText(price)), std::string::npos)
            << where << ": " << text("moneyWords");
        EXPECT_EQ(text("moneyWords").find("{{"), std::string::npos) << where;
        for (size_t k = 0; k < step.pieces().size(); ++k)
          EXPECT_EQ(obj("purseCoin" + std::to_string(k))
                        ->findChild("label")
                        ->GetComponent<eng::TextLabel>()
                        ->text,
                    eng::MoneyText(step.pieces()[k]))
              << where;
        for (auto amount : steps[i].prices())
          EXPECT_FALSE(eng::spokenAmount(numbers, currency, language, amount).empty())
              << where << amount;
        for (auto amount : step.pieces())
          EXPECT_FALSE(eng::spokenAmount(numbers, currency, language, amount).empty())
              << where << amount;
      }
    }
  }
}

// The panels over the parents' area, played as a grown-up plays them: through the real gate,
// by taps on the area's buttons, each choice stored at once and followed by the screens after.
#include "engine/money.h"
#include "game/shell/ChildMoney.h"
#include "shell_fixture.h"
#include "support/grown_up.h"

namespace {

class ParentsPanels : public ShellTest {
 protected:
  void openArea() {
    run("ParentsArea");
    driver->frames(1);
    ASSERT_TRUE(mm::test::passGate(*driver));
    ASSERT_TRUE(shown("area"));
  }
  // The words on a button.
  std::string label(const std::string& button) {
    auto* o = driver->findAny(button);
    auto* l = o ? o->findChild("label") : nullptr;
    return l ? l->GetComponent<eng::TextLabel>()->text : "<none>";
  }
  void chooseCurrency(const std::string& code) {
    ASSERT_TRUE(driver->tap("moneyButton"));
    ASSERT_TRUE(shown("moneyPanel"));
    ASSERT_TRUE(driver->tap("currency_" + code));
    EXPECT_FALSE(shown("moneyPanel"));
  }
  eng::Settings& prefs() { return driver->engine().settings(); }
};

TEST_F(ParentsPanels, TheMoneyChosenIsStoredNamedInTheGamesLanguageAndFollowedByTheScreensAfter) {
  openArea();
  // Each currency by its symbol and its own name; the one in use is pressed in.
  driver->tap("moneyButton");
  const std::string now = driver->engine().money().currency().code;
  EXPECT_FALSE(interactable("currency_" + now));
  EXPECT_EQ(label("currency_CAD"), "$ Canadian dollar");
  EXPECT_EQ(label("currency_GBP"), "£ Pound sterling");
  driver->tap("moneyCloseButton");
  EXPECT_FALSE(shown("moneyPanel"));

  chooseCurrency("JPY");
  EXPECT_EQ(prefs().GetString("currency"), "JPY");
  EXPECT_EQ(label("moneyButton"), "Money: ¥");
  driver->tap("moneyButton");
  EXPECT_FALSE(interactable("currency_JPY"));
  EXPECT_TRUE(interactable("currency_" + now));
  // The back key closes the panel, not the area.
  driver->back();
  driver->frames(1);
  EXPECT_FALSE(shown("moneyPanel"));
  EXPECT_TRUE(shown("area"));

  // Another language names every currency its own way.
  ASSERT_TRUE(driver->tap("languageButton"));
  ASSERT_TRUE(driver->tap("language_fr"));
  EXPECT_EQ(label("currency_CAD"), "$ Dollar canadien");
  EXPECT_EQ(label("moneyButton"), "Monnaie\u202f: ¥");

  // The next screen writes its amounts in the chosen money (French writes yen "JPY"), and so
  // does the next run.
  driver->loadScene("BalanceInquiry");
  driver->wait(7.5);
  EXPECT_NE(text("balanceTxt").find("JPY"), std::string::npos) << text("balanceTxt");
  run("BalanceInquiry");
  driver->wait(7.5);
  EXPECT_NE(text("balanceTxt").find("JPY"), std::string::npos) << text("balanceTxt");
}

TEST_F(ParentsPanels, EachMoneyKeepsItsOwnPurseAndAccountAcrossSwitches) {
  openArea();
  chooseCurrency("GBP");
  ASSERT_TRUE(childMoney::ledger().record(money::Change::topUp, 1234, childMoney::today()));
  const auto pounds = childMoney::balances();
  EXPECT_EQ(pounds.account, 1234);

  chooseCurrency("CHF");
  EXPECT_EQ(childMoney::balances().account, 0);  // nothing converted, nothing carried over
  ASSERT_TRUE(childMoney::ledger().record(money::Change::topUp, 500, childMoney::today()));

  chooseCurrency("GBP");
  EXPECT_EQ(childMoney::balances().account, pounds.account);
  chooseCurrency("CHF");
  EXPECT_EQ(childMoney::balances().account, 500);
}

}  // namespace

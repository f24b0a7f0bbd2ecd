// The panels over the parents' area, played as a grown-up plays them: through the real gate,
// by taps on the area's buttons, each choice stored at once and followed by the screens after.
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "frontends/headless/script_runner.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/SkillSteps.h"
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

TEST_F(ParentsPanels, WaysToPlayAreStoredAtOnceWithinTheirRangesAndReachableByKeys) {
  openArea();
  ASSERT_TRUE(driver->tap("accessButton"));
  ASSERT_TRUE(shown("accessPanel"));

  driver->tap("motionButton");
  EXPECT_EQ(prefs().GetInt("reduceMotion"), 1);
  EXPECT_TRUE(driver->engine().reducedMotion());
  EXPECT_EQ(label("motionButton"), "On");

  // Off, one switch, two switches, and round again.
  for (auto [mode, words] : std::vector<std::pair<int, std::string>>{
           {1, "One switch"}, {2, "Two switches"}, {0, "Off"}}) {
    driver->tap("switchButton");
    EXPECT_EQ(prefs().GetInt("switchMode"), mode);
    EXPECT_EQ(label("switchButton"), words);
  }

  // Half a second a tap, from 0.5 s to 6 s and no further.
  EXPECT_EQ(text("scanSpeedValue"), "2.0 s");
  driver->tap("scanSpeedUpButton");
  EXPECT_EQ(prefs().GetInt("switchSeconds10"), 25);
  EXPECT_EQ(text("scanSpeedValue"), "2.5 s");
  for (int i = 0; i < 8; ++i) driver->tap("scanSpeedDownButton");
  EXPECT_EQ(prefs().GetInt("switchSeconds10"), 5);
  for (int i = 0; i < 20; ++i) driver->tap("scanSpeedUpButton");
  EXPECT_EQ(prefs().GetInt("switchSeconds10"), 60);
  EXPECT_EQ(text("scanSpeedValue"), "6.0 s");

  // A grown-up who plays by keys: the focus goes round the panel only, never the area under it.
  std::vector<std::string> reached;
  for (int i = 0; i < 8; ++i) {
    driver->engine().keyDown(eng::Key::Tab);
    driver->frames(1);
    auto* f = driver->engine().focus().focused();
    ASSERT_NE(f, nullptr);
    reached.push_back(f->name());
    if (f->name() == "sayFocusButton") break;
  }
  EXPECT_EQ(std::count(reached.begin(), reached.end(), "voiceButton"), 0);
  ASSERT_EQ(reached.back(), "sayFocusButton");
  driver->engine().keyDown(eng::Key::Enter);
  driver->frames(1);
  EXPECT_EQ(prefs().GetInt("sayFocus"), 1);

  // A stored speed out of range reads as the nearest it may be.
  prefs().SetInt("switchSeconds10", 999);
  openArea();
  driver->tap("accessButton");
  EXPECT_EQ(text("scanSpeedValue"), "6.0 s");
  EXPECT_EQ(label("motionButton"), "On");
}

TEST_F(ParentsPanels, TheChildsPageSaysWhatWasReachedAndWhenAndSetsStepsPocketMoneyAndTopUps) {
  run("Showcase");
  prefs().SetString("currency", "GBP");
  prefs().SetString("lvl9", "true");
  skills::Record r;
  r.step = 1;
  r.reached = {{0, 20815}, {1, 20821}};  // 28 December 2026, 3 January 2027
  r.mastered = {{0, {20821, 0}}};
  prefs().SetString("skills.vending", skills::encode(r));
  openArea();
  ASSERT_TRUE(driver->tap("childButton"));
  ASSERT_TRUE(shown("childPanel"));
  EXPECT_EQ(text("childStep1"), "1. Counts coins of one kind to pay a price up to 5");
  EXPECT_EQ(text("childLine1"), "England, Year 1: recognise coins and count in 1s, 2s, 5s and 10s");
  EXPECT_EQ(text("childState1"), "Can do it (reached 28/12/2026)");
  EXPECT_EQ(text("childState2"), "Learning it since 3/1/2027");
  EXPECT_EQ(text("childState3"), "Not yet");
  // A few steps a page, the vending machines' first, then the cash machine's, and round again.
  EXPECT_EQ(text("stepsShown"), "Steps 1–4 of 8");
  driver->tap("moreStepsButton");
  EXPECT_EQ(text("stepsShown"), "Steps 5–8 of 8");
  EXPECT_EQ(text("childStep4"), "8. Picks the smallest amount that is enough for a treat");
  driver->tap("moreStepsButton");
  EXPECT_EQ(text("childStep1").substr(0, 3), "1. ");

  // Hold on each of the vending machines' steps in turn, then follow the child again.
  driver->tap("holdButton");
  EXPECT_EQ(prefs().GetInt("holdStep"), 0);
  EXPECT_EQ(label("holdButton"), "Stay on step 1");
  for (int i = 1; i < 6; ++i) driver->tap("holdButton");
  EXPECT_EQ(label("holdButton"), "Stay on step 6");
  driver->tap("holdButton");
  EXPECT_EQ(prefs().GetInt("holdStep"), -1);
  EXPECT_EQ(label("holdButton"), "Follow my child");

  // The pocket money, in fives from 5 to 100, and what the cash machine then allows; its panel
  // takes the page's place and gives it back.
  driver->tap("pocketMoneyButton");
  EXPECT_TRUE(shown("pocketMoneyPanel"));
  EXPECT_FALSE(shown("childPanel"));
  EXPECT_EQ(text("allowanceValue"), "£20");
  for (int i = 0; i < 10; ++i) driver->tap("allowanceDownButton");
  EXPECT_EQ(prefs().GetInt("allowance"), 5);
  EXPECT_EQ(text("allowanceValue"), "£5");
  EXPECT_EQ(childMoney::allowance(), 500);
  for (int i = 0; i < 30; ++i) driver->tap("allowanceUpButton");
  EXPECT_EQ(prefs().GetInt("allowance"), 100);

  // A top-up goes into the account, once a tap, never past what a child could hold.
  const auto before = childMoney::balances().account;
  EXPECT_EQ(text("account"), "Account: " + driver->engine().money().text(before));
  driver->tap("topUpButton");
  EXPECT_EQ(childMoney::balances().account, before + 1000);
  EXPECT_EQ(text("pocketMoneyStatus"), "£10 is in your child's account.");
  ASSERT_TRUE(childMoney::ledger().record(
      money::Change::topUp, childMoney::limits().bound - before - 1500, childMoney::today()));
  driver->tap("topUpButton");
  EXPECT_EQ(text("pocketMoneyStatus"), "The account cannot hold any more.");
  EXPECT_EQ(childMoney::balances().account, childMoney::limits().bound - 500);
  driver->tap("pocketMoneyCloseButton");
  EXPECT_TRUE(shown("childPanel"));

  // Another language writes the dates its own way.
  driver->tap("childCloseButton");
  driver->tap("languageButton");
  driver->tap("language_de");
  driver->tap("childButton");
  EXPECT_EQ(text("childState2"), "Lernt es seit 3.1.2027");
}

// Progress that is not being kept is said to a grown-up behind the gate, in the area and on its
// privacy panel, while it is so; the same run, stored as it should be, says nothing.
TEST_F(ParentsPanels, ProgressNotKeptIsToldToAGrownUpWhileItIsSo) {
  openArea();
  EXPECT_FALSE(shown("savesNotice"));
  auto& settings = prefs();

  // The browser keeps nothing (a private window): the front end says why.
  settings.setNotKept("no IndexedDB");
  driver->frames(1);
  const std::string notKept =
      "Progress is not kept on this device (a private window, or storage turned off): what "
      "your child earns is lost when the game closes.";
  EXPECT_EQ(text("savesNotice"), notKept);
  driver->tap("privacyButton");
  EXPECT_EQ(text("privacySavesNotice"), notKept);
  driver->tap("privacyCloseButton");
  settings.setNotKept("");
  driver->frames(1);
  EXPECT_FALSE(shown("savesNotice"));

  // One of the browser's writes refused (its storage full), then one that goes through.
  settings.SetInt("musicVolume", 50);
  settings.mergeStored("", 7);
  settings.storedDone(7, false);
  settings.setNotKept("QuotaExceededError");
  driver->frames(1);
  EXPECT_EQ(text("savesNotice"),
            "This device refused to save just now (its storage may be full). The game keeps "
            "trying; nothing is lost while it stays open.");
  // What the last action did takes the line while it has words.
  driver->tap("resetButton");
  driver->tap("resetYesButton");
  driver->tap("resetYesButton");
  driver->frames(1);
  EXPECT_FALSE(shown("savesNotice"));
  settings.mergeStored("", 8);
  settings.storedDone(8, true);
  settings.setNotKept("");
  driver->frames(1);
  EXPECT_FALSE(shown("savesNotice"));
}

TEST_F(ParentsPanels, ARunWithNowhereToKeepProgressSaysSoInTheArea) {
  auto o = mm::test::options();
  o.scene = "ParentsArea";  // no data folder: the settings live in memory only
  driver = std::make_unique<mm::GameDriver>(o);
  driver->frames(1);
  ASSERT_TRUE(mm::test::passGate(*driver));
  EXPECT_NE(text("savesNotice").find("not kept"), std::string::npos);
}

// The whole round as the script mode plays it, line by line: the gate answered from its words,
// then each panel's choices, all of them stored.
TEST_F(ParentsPanels, TheScriptModeSetsEveryPanelsChoiceBehindTheRealGate) {
  run("ParentsArea");
  driver->frames(1);
  std::string lines;
  for (char digit : mm::test::readGate(mm::test::gateQuestion(*driver)))
    lines += std::string("tap gateKey") + digit + "\n";
  lines +=
      "tap gateKeyOk\n"
      "tap moneyButton\ntap currency_CHF\n"
      "tap childButton\ntap holdButton\ntap holdButton\ntap pocketMoneyButton\n"
      "tap allowanceUpButton\ntap pocketMoneyCloseButton\ntap childCloseButton\n"
      "tap accessButton\ntap switchButton\ntap switchButton\ntap scanSpeedDownButton\n"
      "tap accessCloseButton\nprefs\n";
  std::istringstream in(lines);
  std::ostringstream out;
  mm::ScriptRunner runner(*driver, out);
  EXPECT_EQ(runner.run(in), 0) << out.str();
  std::string last, line;
  for (std::istringstream back(out.str()); std::getline(back, line);) last = line;
  auto prefs = nlohmann::json::parse(last)["prefs"];
  EXPECT_EQ(prefs["currency"], "CHF");
  EXPECT_EQ(prefs["holdStep"], 1);
  EXPECT_EQ(prefs["allowance"], 25);
  EXPECT_EQ(prefs["switchMode"], 2);
  EXPECT_EQ(prefs["switchSeconds10"], 15);
  EXPECT_TRUE(shown("area"));
}

}  // namespace

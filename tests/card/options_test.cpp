// The options menu opens what the child has earned, from the stored progress.
#include "card_fixture.h"
#include "engine/game_object.h"

namespace cardtest {
namespace {

class Options : public CardGame {
 protected:
  // Which of the seven buttons a child can press.
  std::vector<bool> openButtons() const {
    std::vector<bool> out;
    for (int i = 0; i < 7; ++i) {
      std::string n = "atmButtonOptions" + std::to_string(i);
      out.push_back(interactable(n));
      // A locked option looks locked; an open one does not.
      EXPECT_EQ(obj(n)->findChild("locked")->activeSelf(), !out.back()) << n;
    }
    return out;
  }
  void storeThenOpenMenu(const std::vector<std::pair<std::string, std::string>>& keys) {
    open("AtmLogin");
    for (auto& [k, v] : keys) driver->engine().settings().SetString(k, v);
    driver->loadScene("AtmOptions");
    driver->frames(1);
    ASSERT_EQ(driver->sceneName(), "AtmOptions");
  }
};

TEST_F(Options, ProgressDecidesWhichButtonsOpen) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<bool> open;
  };
  const Case cases[] = {
      {"fresh install", {}, {1, 0, 0, 0, 0, 0, 1}},
      {"withdrawal done", {{"lvl2", "true"}}, {1, 1, 0, 0, 0, 0, 1}},
      {"lvl4 alone", {{"lvl4", "true"}}, {1, 0, 0, 1, 0, 0, 1}},
      {"capital True", {{"lvl2", "True"}, {"lvl3", "TRUE"}}, {1, 0, 0, 0, 0, 0, 1}},
      {"the digit 1", {{"lvl5", "1"}}, {1, 0, 0, 0, 0, 0, 1}},
      {"keys the menu does not read", {{"lvl7", "true"}, {"lvl8", "true"}}, {1, 0, 0, 0, 0, 0, 1}},
      {"everything",
       {{"lvl2", "true"}, {"lvl3", "true"}, {"lvl4", "true"}, {"lvl5", "true"}, {"lvl6", "true"}},
       {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data = dir.path() / c.what;
    std::filesystem::create_directories(data);
    storeThenOpenMenu(c.keys);
    EXPECT_EQ(openButtons(), c.open);
  }
}

TEST_F(Options, ProgressSurvivesARestart) {
  storeThenOpenMenu({{"lvl2", "true"}});
  open("AtmOptions");  // a new run of the game
  EXPECT_EQ(openButtons(), (std::vector<bool>{1, 1, 0, 0, 0, 0, 1}));
}

TEST_F(Options, EachButtonOpensItsOperationWithAClick) {
  const char* scenes[7] = {"WithDrawal",    "BillsMenu",      "FastCash", "Statement",
                           "FundsTransfer", "BalanceInquiry", "PinChange"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(scenes[i]);
    storeThenOpenMenu(
        {{"lvl2", "true"}, {"lvl3", "true"}, {"lvl4", "true"}, {"lvl5", "true"}, {"lvl6", "true"}});
    startedClips();
    ASSERT_TRUE(driver->tap("atmButtonOptions" + std::to_string(i)));
    EXPECT_TRUE(has(startedClips(), "buttonClick"));
    driver->frames(1);
    EXPECT_EQ(driver->sceneName(), scenes[i]);
    EXPECT_EQ(driver->engine().scene()->buildIndex(), driver->engine().sceneIndex(scenes[i]));
  }
}

TEST_F(Options, LockedButtonDoesNothing) {
  storeThenOpenMenu({});
  startedClips();
  driver->tap("atmButtonOptions3");
  driver->frames(2);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");
  EXPECT_FALSE(has(startedClips(), "buttonClick"));
}

TEST_F(Options, BackKeyReturnsToLogin) {
  open("AtmOptions");
  driver->back();
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmLogin");
}

}  // namespace
}  // namespace cardtest

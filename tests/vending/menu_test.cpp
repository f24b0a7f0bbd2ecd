// The vending menu: which machines are open, and where its buttons lead.
#include "app/game.h"
#include "engine/game_object.h"
#include "vending_fixture.h"

namespace {
struct Unlock {
  const char* name;
  const char* lvl9;  // stored values, null for never written
  const char* lvl10;
  bool open[3];
};
class MenuUnlock : public VendingTest, public ::testing::WithParamInterface<Unlock> {};
}  // namespace

TEST_P(MenuUnlock, EachButtonTestsOnlyItsOwnKey) {
  const Unlock& u = GetParam();
  {
    // What an earlier run left in the stored settings.
    mm::GameDriver earlier({.game = app::game(), .dataDir = dir.path(), .scene = "Showcase"});
    if (u.lvl9) earlier.engine().settings().SetString("lvl9", u.lvl9);
    if (u.lvl10) earlier.engine().settings().SetString("lvl10", u.lvl10);
  }
  open("VendingMenu");
  for (int b = 0; b < 3; ++b) {
    const std::string name = "vendingButtons" + std::to_string(b);
    EXPECT_EQ(interactable(name), u.open[b]) << name;
    EXPECT_EQ(d().findAny(name)->findChild("locked")->activeSelf(), !u.open[b]) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuUnlock,
    ::testing::Values(Unlock{"Fresh", nullptr, nullptr, {true, false, false}},
                      Unlock{"Lvl9Only", "true", nullptr, {true, true, false}},
                      Unlock{"Lvl10Only", nullptr, "true", {true, false, true}},
                      Unlock{"Both", "true", "true", {true, true, true}},
                      Unlock{"CapitalTrue", "True", "True", {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VendingTest, MenuButtonsOpenTheirMachinesHomeAndTheBackKeyLeave) {
  struct Way {
    const char* button;
    const char* scene;
  };
  // The house leads past the choice of machines, where the child just was, to the main menu.
  for (const Way& w : {Way{"vendingButtons0", "Chocolate"}, Way{"homeButton", "MainMenu"}}) {
    open("VendingMenu");
    ASSERT_TRUE(d().tap(w.button));
    EXPECT_EQ(d().sceneName(), w.scene) << w.button;
  }
  open("VendingMenu");
  d().tap("rateButton");
  d().frames(2);
  EXPECT_EQ(d().sceneName(), "VendingMenu");
  d().back();
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "Selection");
}

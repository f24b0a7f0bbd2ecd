// Mode selection played end to end: the vending lock, the choice and its loading bar, the
// banner and the back key.
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/shell/selectionController_t.h"
#include "shell_fixture.h"

using Selection = ShellTest;

TEST_F(Selection, TheVendingMachineOpensOnlyWhenUnlockIsExactlyOne) {
  struct Case {
    int unlock;
    bool open;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("unlock " + std::to_string(c.unlock));
    stored("unlock", c.unlock);
    auto& d = run("Selection");
    EXPECT_EQ(d.findAny("lockButton")->activeSelf(), !c.open);
    EXPECT_EQ(component<eng::Button>("DinnerWare")->interactable, c.open);
    d.tap("DinnerWare");
    EXPECT_EQ(shown("loadingScreen"), c.open);
    d.wait(3.5);
    EXPECT_EQ(d.sceneName(), c.open ? "VendingMenu" : "Selection");
  }
}

TEST_F(Selection, TheLastChoiceDuringLoadingDecidesAndTheBarTakes200Frames) {
  auto& d = run("Selection");
  auto* c = component<selectionController_t>("selectionController_t");
  d.takeSounds();
  ASSERT_TRUE(d.tap("atmButton"));  // Play(0) on the release frame, which is the first step
  auto* bar = component<eng::Slider>("loadingSilder");
  EXPECT_FLOAT_EQ(bar->value(), 0.05f);
  c->Play(1);  // a second choice clicks again and wins
  EXPECT_EQ(clicks(), 2);
  d.frames(198);
  EXPECT_EQ(d.sceneName(), "Selection");
  d.frames(1);
  EXPECT_EQ(d.sceneName(), "VendingMenu");
}

TEST_F(Selection, TheCashMachineChoiceOpensTheLogin) {
  auto& d = run("Selection");
  ASSERT_TRUE(d.tap("atmButton"));
  d.frames(199);
  EXPECT_EQ(d.sceneName(), "AtmLogin");
}

TEST_F(Selection, OpenedOnItsOwnThereAreNoAdsAndNothingBreaks) {
  auto& d = run("Selection");
  EXPECT_EQ(MobAdsNetwork::instance, nullptr);
  d.frames(10);
  EXPECT_TRUE(sdk->banners.empty());
  EXPECT_EQ(d.sceneName(), "Selection");
}

TEST_F(Selection, TheBannerIsAskedForWhenTheAdsAreRunning) {
  stored("PolicyOff", 100);
  autoInitialize = true;
  auto& d = run();
  d.frames(2);
  ASSERT_EQ(sdk->banners.size(), 1u);
  d.loadScene("Selection");
  EXPECT_EQ(sdk->banners[0]->shows, 1);
}

TEST_F(Selection, TheBackKeyLeadsHomeExceptDuringLoading) {
  auto& d = run("Selection");
  d.tap("atmButton");
  d.back();
  EXPECT_EQ(d.sceneName(), "Selection");
  d.loadScene("Selection");
  d.back();
  EXPECT_EQ(d.sceneName(), "MainMenu");
}

TEST_F(Selection, HomeDuringLoadingOpensTheMainMenu) {
  auto& d = run("Selection");
  d.tap("atmButton");
  component<selectionController_t>("selectionController_t")->Homescene();
  d.frames(1);
  EXPECT_EQ(d.sceneName(), "MainMenu");
}

// The main menu played end to end: the policy on the first run, Play and its loading bar, the
// back key and the exit dialog, no overlay at launch, and the loading overlay on its own.
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/media/AdsConsent.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/finalControoler.h"
#include "shell_fixture.h"

namespace {
constexpr int kOverlayFrames = 70;  // the opening overlay is gone after one second
}

using MainMenu = ShellTest;

TEST_F(MainMenu, FirstRunThePolicyBlocksTheMenuUntilAcceptedThenStartsTheAdsOnce) {
  auto& d = run();
  d.frames(kOverlayFrames);
  ASSERT_EQ(d.sceneName(), "MainMenu");
  EXPECT_TRUE(shown("policy"));
  EXPECT_FALSE(prefs().HasKey("PolicyOff"));
  EXPECT_TRUE(finalControoler::isPolicy);
  EXPECT_EQ(sdk->initializeCalls, 0);
  EXPECT_TRUE(sdk->interstitials.empty());
  d.takeSounds();

  // Play, the back key and the menu's own buttons all wait.
  d.tap("playButton");
  d.back();
  component<finalControoler>("finalControoler")->Play();
  d.frames(5);
  EXPECT_FALSE(shown("loadingScreen"));
  EXPECT_FALSE(shown("exitDialogPanel"));
  EXPECT_EQ(clicks(), 0);

  ASSERT_TRUE(d.tap("PolicyButton"));
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 100);
  EXPECT_FALSE(prefs().HasKey("ConsentSet"))
      << "accepting the policy is not consent to personalised ads";
  EXPECT_FALSE(shown("policy"));
  EXPECT_FALSE(finalControoler::isPolicy);
  EXPECT_EQ(sdk->initializeCalls, 1);
  // A second accept (the panel opened again from the menu) starts nothing more.
  component<AdsConsent>("policy")->ButtonTapped();
  EXPECT_EQ(sdk->initializeCalls, 1);

  sdk->completeInitialization();
  d.frames(1);
  ASSERT_EQ(sdk->interstitials.size(), 1u);
  EXPECT_EQ(sdk->interstitials[0]->unitId, "house-interstitial-1");
  ASSERT_EQ(sdk->banners.size(), 1u);
  EXPECT_EQ(sdk->banners[0]->position, ads::AdPosition::Top);
  EXPECT_EQ(sdk->rewardeds.size(), 1u);
  EXPECT_EQ(sdk->iosPause, true);

  d.tap("playButton");
  EXPECT_TRUE(shown("loadingScreen"));
}

TEST_F(MainMenu, NextRunThePolicyStaysClosedAndTheAdsStartAtOnce) {
  stored("PolicyOff", 100);
  auto& d = run();
  EXPECT_FALSE(shown("policy"));
  EXPECT_FALSE(finalControoler::isPolicy);
  EXPECT_EQ(sdk->initializeCalls, 1);
  d.frames(kOverlayFrames);
  d.back();
  EXPECT_TRUE(shown("exitDialogPanel"));
}

TEST_F(MainMenu, ACleanDataFolderGoesThroughThePolicyPlayAndTheCashMachineToTheLogin) {
  auto& d = run();
  d.frames(kOverlayFrames);
  ASSERT_TRUE(d.tap("PolicyButton"));
  ASSERT_TRUE(d.tap("playButton"));
  d.wait(3.5);
  ASSERT_EQ(d.sceneName(), "Selection");
  ASSERT_TRUE(d.tap("atmButton"));
  d.wait(3.5);
  EXPECT_EQ(d.sceneName(), "AtmLogin");
}

TEST_F(MainMenu, PlayTwiceClicksOnceAndTheBarOpensSelectionOnThe200thFrame) {
  stored("PolicyOff", 100);
  auto& d = run();
  d.frames(kOverlayFrames);
  d.takeSounds();
  auto* menu = component<finalControoler>("finalControoler");
  auto* bar = component<eng::Slider>("loadingSilder");
  menu->Play();
  menu->Play();
  EXPECT_EQ(clicks(), 1);
  d.frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.05f);  // one step a frame, not two
  d.frames(198);
  EXPECT_EQ(d.sceneName(), "MainMenu");
  EXPECT_NEAR(bar->value(), 9.95f, 1e-3);
  d.frames(1);
  EXPECT_EQ(d.sceneName(), "Selection");
}

TEST_F(MainMenu, TheBackKeyOpensTheExitDialogOnlyWhenTheMenuIsFree) {
  stored("PolicyOff", 100);
  auto& d = run();
  d.frames(kOverlayFrames);
  auto* menu = component<finalControoler>("finalControoler");
  d.takeSounds();

  d.back();
  EXPECT_TRUE(shown("exitDialogPanel"));
  EXPECT_TRUE(menu->isExit);
  EXPECT_EQ(clicks(), 1);
  d.back();  // ignored while the dialog shows
  EXPECT_EQ(clicks(), 0);
  d.tap("noButton");
  EXPECT_FALSE(shown("exitDialogPanel"));
  EXPECT_FALSE(menu->isExit);
  d.back();
  EXPECT_TRUE(shown("exitDialogPanel"));
  d.tap("noButton");

  // The policy panel opened from the menu: the back key waits, and the three lines are written
  // by a further press of the policy button.
  d.tap("policyButton");
  EXPECT_TRUE(shown("policy"));
  d.takeLog();
  d.back();
  EXPECT_FALSE(shown("exitDialogPanel"));
  menu->policy_btn();
  EXPECT_EQ(d.takeLog(), (std::vector<std::string>{"True", "False", "False"}));
  d.tap("PolicyButton");  // accepted before: only closes the panel
  EXPECT_FALSE(shown("policy"));
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 100);

  // During loading the back key waits too.
  d.tap("playButton");
  d.back();
  EXPECT_FALSE(shown("exitDialogPanel"));
}

TEST_F(MainMenu, YesQuitsTheGame) {
  stored("PolicyOff", 100);
  auto& d = run();
  d.frames(kOverlayFrames);
  d.back();
  d.tap("yesButton");
  EXPECT_TRUE(d.engine().quitRequested());
}

TEST_F(MainMenu, APolicyOffOf100ClearsAPolicyFlagLeftByAnEarlierScene) {
  stored("PolicyOff", 100);
  auto& d = run("Selection");
  finalControoler::isPolicy = true;
  d.loadScene("MainMenu");
  EXPECT_FALSE(finalControoler::isPolicy);
  EXPECT_FALSE(d.engine().multiTouch);
}

// The opening overlay fills with play time and asks for one interstitial when it finds the bar
// full, a frame after the step that filled it.
// No splash and no panel at launch: the child's first tap on the menu is on Play.
TEST_F(MainMenu, NoOverlayAndNoPanelAtLaunch) {
  stored("PolicyOff", 100);
  autoInitialize = true;
  loadAnswer = ads::ScriptedAdsSdk::Answer::Succeed;
  auto& d = run();
  d.frames(2, 0);
  ASSERT_EQ(sdk->interstitials.size(), 1u);
  ASSERT_TRUE(sdk->interstitials[0]->IsLoaded());
  d.frames(120);
  EXPECT_EQ(sdk->interstitials[0]->shows, 0);
  EXPECT_EQ(d.find("loadingOverlay"), nullptr);
  ASSERT_TRUE(d.tap("playButton"));
  EXPECT_TRUE(shown("loadingScreen"));
}

// The loading overlay itself, wherever a scene holds one: it fills with play time, then asks
// for one interstitial and hides.
TEST_F(MainMenu, TheLoadingOverlayFillsWithPlayTimeThenAsksForOneInterstitial) {
  struct Case {
    const char* name;
    std::vector<double> frameTimes;
    std::vector<float> fills;  // after each frame
    int showsAfter;            // interstitial shows after the last frame
  };
  const Case cases[] = {
      {"three of 0.4 s then one more", {0.4, 0.4, 0.4, 0.4}, {0.4f, 0.8f, 1.0f, 1.0f}, 1},
      {"one of 2 s then one more", {2.0, 0.1}, {1.0f, 1.0f}, 1},
      {"paused play time", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
  };
  stored("PolicyOff", 100);
  autoInitialize = true;
  loadAnswer = ads::ScriptedAdsSdk::Answer::Succeed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& d = run();
    d.frames(2, 0);  // the ads start and the interstitial loads
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    ASSERT_TRUE(sdk->interstitials[0]->IsLoaded());
    d.engine().addScene("Overlay", [](eng::Scene& s) {
      auto* root = s.create("loadingOverlay");
      auto* bar = s.create("bar", root)->AddComponent<eng::FillImage>();
      root->AddComponent<LoadingScene>()->bar = bar;
    });
    d.engine().LoadScene("Overlay");
    d.frames(1, 0);
    auto* bar = component<eng::FillImage>("bar");
    for (size_t i = 0; i < c.frameTimes.size(); ++i) {
      EXPECT_EQ(sdk->interstitials[0]->shows, 0) << "frame " << i;
      d.frames(1, c.frameTimes[i]);
      EXPECT_FLOAT_EQ(bar->fillAmount(), c.fills[i]) << "frame " << i;
    }
    EXPECT_EQ(sdk->interstitials[0]->shows, c.showsAfter);
    EXPECT_EQ(shown("loadingOverlay"), c.showsAfter == 0);
    d.frames(120);
    EXPECT_EQ(sdk->interstitials[0]->shows, 1);
  }
}

// The offline SDK's own panels, played with the real game: no network, friendly panels that
// a child can close, kept across scene loads.
#include "shell_fixture.h"

class HouseAds : public mm::test::GameTest {
 protected:
  void SetUp() override {
    stored("PolicyOff", 100);
    open();
    driver->frames(3);  // the house SDK starts and loads
  }
};

// No panel meets the child at launch; one may come at a natural break (a lesson's Next), at
// most one every three minutes.
TEST_F(HouseAds, NoPanelAtLaunchAndAtMostOneEveryThreeMinutesAtABreak) {
  auto& d = *driver;
  ASSERT_TRUE(MobAdsNetwork::instance->initialized);
  d.wait(1.2);
  EXPECT_EQ(d.find("houseInterstitial"), nullptr) << "a panel over the menu at launch";
  EXPECT_EQ(d.find("loadingOverlay"), nullptr);
  ASSERT_TRUE(MobAdsNetwork::interstitial->IsLoaded());
  // A break minutes after the launch may show one.
  MobAdsNetwork::instance->ShowInterstitialAtBreak();
  EXPECT_EQ(d.find("houseInterstitial"), nullptr) << "a panel within minutes of the launch";
  d.wait(MobAdsNetwork::kSecondsBetweenBreaks);
  MobAdsNetwork::instance->ShowInterstitialAtBreak();
  ASSERT_NE(d.find("houseInterstitial"), nullptr);
  // One full-screen panel at a time: a rewarded ad now fails at once.
  int failed = 0;
  MobAdsNetwork::instance->ShowRewardedAd([] {}, [&] { ++failed; });
  d.frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(d.find("houseRewarded"), nullptr);
  // It stays over the next scene until closed, and keeps presses off the screen beneath.
  d.loadScene("Selection");
  ASSERT_NE(d.find("houseInterstitial"), nullptr);
  d.tap("atmButton");
  EXPECT_EQ(d.find("loadingScreen"), nullptr);
  ASSERT_TRUE(d.tap("adCloseButton"));
  EXPECT_EQ(d.find("houseInterstitial"), nullptr);
  d.frames(2);
  // The next interstitial of the rotation is already there.
  EXPECT_EQ(MobAdsNetwork::instance->interstitialCounter, 1);
  ASSERT_TRUE(MobAdsNetwork::interstitial->IsLoaded());
  EXPECT_NE(d.find("houseBanner"), nullptr);  // mode selection asked for it

  // The next break within three minutes passes quietly; one after them may show a panel.
  d.wait(100);
  MobAdsNetwork::instance->ShowInterstitialAtBreak();
  EXPECT_EQ(d.find("houseInterstitial"), nullptr);
  d.wait(MobAdsNetwork::kSecondsBetweenBreaks - 100);
  MobAdsNetwork::instance->ShowInterstitialAtBreak();
  EXPECT_NE(d.find("houseInterstitial"), nullptr);
}

TEST_F(HouseAds, TheRewardedPanelCountsDownThenRewards) {
  auto& d = *driver;
  d.wait(1.2);
  d.frames(2);
  int ok = 0, failed = 0;
  MobAdsNetwork::instance->ShowRewardedAd([&] { ++ok; }, [&] { ++failed; });
  ASSERT_NE(d.find("houseRewarded"), nullptr);
  d.wait(2.5);
  EXPECT_EQ(ok, 0);
  d.wait(1.0);
  EXPECT_EQ(ok, 1);
  d.tap("adCloseButton");
  d.frames(2);
  EXPECT_EQ(d.find("houseRewarded"), nullptr);
  EXPECT_TRUE(MobAdsNetwork::rewardedAd->IsLoaded());
  EXPECT_EQ(failed, 0);
}

TEST_F(HouseAds, AHousePanelOverAnySceneClosesWithItsBigButtonAndLeavesNothingBehind) {
  auto& d = *driver;
  d.wait(1.2);
  for (const auto& entry : d.engine().buildList()) {
    SCOPED_TRACE(entry.name);
    d.loadScene(entry.name);
    d.frames(3);
    if (d.find("adCloseButton")) d.tap("adCloseButton");  // one the scene itself asked for
    d.frames(2);
    for (const char* panel : {"houseInterstitial", "houseRewarded"}) {
      SCOPED_TRACE(panel);
      if (std::string(panel) == "houseInterstitial") {
        ASSERT_TRUE(MobAdsNetwork::interstitial->IsLoaded());
        MobAdsNetwork::instance->ShowInterstitial();
      } else {
        MobAdsNetwork::instance->ShowRewardedAd([] {}, [] {});
      }
      ASSERT_NE(d.find(panel), nullptr);
      d.frames(5);
      // No button of the scene can take the press from the panel's own button.
      ASSERT_TRUE(d.tap("adCloseButton"));
      EXPECT_EQ(d.find(panel), nullptr);
      EXPECT_EQ(d.find("adDimmer"), nullptr);
      d.frames(2);  // the next ad loads
    }
    EXPECT_EQ(d.sceneName(), entry.name);
  }
}

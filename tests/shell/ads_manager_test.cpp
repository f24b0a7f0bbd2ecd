// The ads manager over the scripted SDK: rotation, reloads, consent, the rewarded callbacks,
// one manager per run, and notifications raised on another thread.
#include <thread>

#include "engine/game_object.h"
#include "shell_fixture.h"
#include "support/grown_up.h"

namespace {
bool hasNpa(const ads::AdRequest& r) {
  auto it = r.extras.find("npa");
  return it != r.extras.end() && it->second == "1";
}
}  // namespace

class AdsManager : public ShellTest {
 protected:
  // The main menu of a fresh run with the ads manager started and the SDK ready.
  MobAdsNetwork& startedManager() {
    auto& d = run();
    auto* m = MobAdsNetwork::instance.get();
    EXPECT_NE(m, nullptr);
    m->InterstitialIds = {"a", "b", "c"};
    m->InitializeAds();
    sdk->completeInitialization();
    d.frames(1);
    return *m;
  }
  std::vector<std::string> interstitialUnits() const {
    std::vector<std::string> out;
    for (auto& i : sdk->interstitials) out.push_back(i->unitId);
    return out;
  }
};

TEST_F(AdsManager, InterstitialsRotateOverClosesAndFailures) {
  auto& m = startedManager();
  auto& d = *driver;
  EXPECT_EQ(m.interstitialCounter, 0);
  sdk->interstitials.back()->OnAdClosed.raise();
  d.frames(1);
  sdk->interstitials.back()->fail("No fill");
  d.frames(1);
  sdk->interstitials.back()->OnAdClosed.raise();
  d.frames(1);
  sdk->interstitials.back()->fail("Network down");
  d.frames(1);
  EXPECT_EQ(interstitialUnits(), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
  EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: Network down"));
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
  // Each replaced interstitial was destroyed, and a late word from one moves nothing on.
  for (size_t i = 0; i + 1 < sdk->interstitials.size(); ++i)
    EXPECT_TRUE(sdk->interstitials[i]->destroyed);
  sdk->interstitials[1]->OnAdClosed.raise();
  d.frames(1);
  EXPECT_EQ(sdk->interstitials.size(), 5u);
  // A position beyond the list loads the next one in the rotation instead.
  m.LoadInterstitial(7);
  EXPECT_EQ(sdk->interstitials.back()->unitId, "c");
}

TEST_F(AdsManager, ShowingAnInterstitialNeedsOneThatIsLoaded) {
  auto& m = startedManager();
  m.ShowInterstitial();
  EXPECT_EQ(sdk->interstitials.back()->shows, 0);
  sdk->interstitials.back()->succeed();
  driver->frames(1);
  EXPECT_TRUE(logged("HandleInterstitialLoaded event received"));
  m.ShowInterstitial();
  EXPECT_EQ(sdk->interstitials.back()->shows, 1);
}

TEST_F(AdsManager, RequestsAreNonPersonalisedUnlessConsentIsOne) {
  struct Case {
    const char* name;
    std::optional<int> consent;
    bool npa;
  };
  for (const Case& c :
       {Case{"absent", std::nullopt, true}, Case{"declined", 0, true}, Case{"given", 1, false}}) {
    SCOPED_TRACE(c.name);
    // The ad test panel's consent panel starts the ads by itself once consent was answered.
    if (c.consent) stored("ConsentSet", *c.consent);
    auto& d = run("AdTest");
    if (!c.consent) MobAdsNetwork::instance->InitializeAds();
    sdk->completeInitialization();
    d.frames(1);
    ASSERT_EQ(sdk->consentFlags.size(), 1u);
    EXPECT_EQ(sdk->consentFlags[0], !c.npa);
    std::vector<ads::AdRequest> all;
    for (auto& b : sdk->banners) all.insert(all.end(), b->requests.begin(), b->requests.end());
    for (auto& i : sdk->interstitials)
      all.insert(all.end(), i->requests.begin(), i->requests.end());
    for (auto& r : sdk->rewardeds) all.insert(all.end(), r->requests.begin(), r->requests.end());
    ASSERT_EQ(all.size(), 3u);
    for (auto& r : all) {
      EXPECT_EQ(hasNpa(r), c.npa);
      EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    }
  }
}

TEST_F(AdsManager, AcceptingThePolicyKeepsAnEarlierNoToPersonalisedAds) {
  stored("ConsentSet", 0);
  stored("PolicyOff", 100);
  auto& d = run();
  sdk->completeInitialization();
  d.frames(1);
  EXPECT_EQ(prefs().GetInt("ConsentSet"), 0);
  EXPECT_EQ(sdk->consentFlags, std::vector<bool>{false});
  EXPECT_TRUE(hasNpa(sdk->interstitials.at(0)->requests.at(0)));
}

TEST_F(AdsManager, RewardedAdsReportToTheRightCallback) {
  auto& d = run();
  int ok = 0, failed = 0;
  auto success = [&] { ++ok; };
  auto fail = [&] { ++failed; };
  // Before the SDK is ready there is no ad: failure at once.
  MobAdsNetwork::instance->ShowRewardedAd(success, fail);
  EXPECT_EQ(failed, 1);

  MobAdsNetwork::instance->InitializeAds();
  sdk->completeInitialization();
  d.frames(1);
  MobAdsNetwork::instance->ShowRewardedAd(success, fail);
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(logged("Rewarded ad is not ready yet"));

  auto first = sdk->rewardeds.back();
  first->succeed();
  d.frames(1);
  MobAdsNetwork::instance->ShowRewardedAd(success, fail);
  EXPECT_EQ(first->shows, 1);
  first->OnUserEarnedReward.raise();
  EXPECT_EQ(ok, 0);  // not before the game's own frame
  d.frames(1);
  EXPECT_EQ(ok, 1);
  first->OnAdClosed.raise();
  d.frames(1);
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
  ASSERT_EQ(sdk->rewardeds.size(), 2u);  // a fresh one is loading

  auto second = sdk->rewardeds.back();
  second->succeed();
  d.frames(1);
  MobAdsNetwork::instance->ShowRewardedAd(success, fail);
  second->OnAdFailedToShow.raise("Too early");
  d.frames(1);
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(sdk->rewardeds.size(), 3u);
  EXPECT_TRUE(logged("RewardedAdFailedToShow event received with message: Too early"));
  // The replaced ad is no longer heard.
  second->OnUserEarnedReward.raise();
  d.frames(1);
  EXPECT_EQ(ok, 1);
}

TEST_F(AdsManager, OneManagerPerRunALaterCopyDestroysItself) {
  auto& m = startedManager();
  auto& d = *driver;
  auto countManagers = [&] {
    int n = 0;
    for (auto* o : d.engine().allObjects())
      if (!o->destroyed() && o->GetComponent<MobAdsNetwork>()) ++n;
    return n;
  };
  for (const char* scene : {"MainMenu", "AdTest", "Selection"}) {
    SCOPED_TRACE(scene);
    d.loadScene(scene);
    d.frames(1);
    EXPECT_EQ(MobAdsNetwork::instance, &m);
    EXPECT_EQ(countManagers(), 1);
  }
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_TRUE(m.initialized);
}

TEST_F(AdsManager, NotificationsFromAnotherThreadRunOnTheMainThreadInOrder) {
  auto& m = startedManager();
  auto& d = *driver;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> rewardThreads;
  auto reward = sdk->rewardeds.back();
  reward->succeed();
  d.frames(1);
  m.ShowRewardedAd([&] { rewardThreads.push_back(std::this_thread::get_id()); }, [] {});

  constexpr int kLoads = 2000;
  auto banner = sdk->banners.back();
  d.takeLog();
  std::thread sdkThread([&] {
    for (int i = 0; i < kLoads; ++i) banner->OnAdLoaded.raise();
    reward->OnUserEarnedReward.raise();
  });
  // The game keeps playing frames while the SDK talks.
  for (int i = 0; i < 50; ++i) d.frames(1);
  sdkThread.join();
  d.frames(1);
  auto lines = d.takeLog();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleAdLoaded event received"), kLoads);
  ASSERT_EQ(rewardThreads.size(), 1u);
  EXPECT_EQ(rewardThreads[0], mainThread);
}

TEST_F(AdsManager, RateUsOpensTheStorePageOfThePackageName) {
  run();
  MobAdsNetwork::instance->RateUs();
  ASSERT_TRUE(mm::test::passGate(*driver));
  EXPECT_EQ(driver->engine().takeUrls(),
            std::vector<std::string>{"market://details?id=org.moneymachines.game"});
  EXPECT_TRUE(logged("Package Name IS :org.moneymachines.game"));
}

TEST_F(AdsManager, BannerNotificationsAreOnlyLogged) {
  auto& m = startedManager();
  auto banner = sdk->banners.back();
  banner->OnAdFailedToLoad.raise("No fill");
  banner->OnAdOpening.raise();
  banner->OnAdClosed.raise();
  banner->OnAdLeavingApplication.raise();
  driver->frames(1);
  EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_TRUE(logged("HandleAdOpened event received"));
  EXPECT_TRUE(logged("HandleAdClosed event received"));
  EXPECT_TRUE(logged("HandleAdLeftApplication event received"));
  EXPECT_EQ(sdk->banners.size(), 1u);
  m.HideBanner();
  m.showBanner();
  EXPECT_EQ(banner->hides, 1);
  EXPECT_EQ(banner->shows, 1);
}

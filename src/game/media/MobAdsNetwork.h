#pragma once
// The ads manager: the game's one layer over the advertising SDK for the whole run. It starts
// the SDK only once the privacy policy is accepted, then keeps a banner, an interstitial (unit
// identifiers in rotation) and a rewarded ad loaded, shows them on request and reloads after
// each use or failure. Screens reach it through `instance`, which is null when a scene was
// opened without the first scene (then there are simply no ads).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run_state.h"
#include "platform/ads/ads_sdk.h"

class MobAdsNetwork : public eng::Component {
 public:
  static inline eng::Published<MobAdsNetwork> instance;
  static inline eng::PerRun<std::shared_ptr<ads::BannerView>> bannerView;
  static inline eng::PerRun<std::shared_ptr<ads::InterstitialAd>> interstitial;
  static inline eng::PerRun<std::shared_ptr<ads::RewardedAd>> rewardedAd;

  // The unit identifiers and store name for the run, from the game settings file (the
  // program's assembly fills them in before the first scene).
  struct Settings {
    std::string bannerId;
    std::string rewardedVideoId;
    std::vector<std::string> interstitialIds;
    std::string packageName;
  };
  static inline Settings settings;

  // Settings of this manager, copied from `settings` when it wakes.
  std::string BannerID;
  std::string RewardedVideoId;
  std::vector<std::string> InterstitialIds;
  std::string PackageName;

  int interstitialCounter = -1;
  bool initialized = false;
  bool bannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  std::function<void()> successAction;
  std::function<void()> failAction;

  // The first ads manager of a run keeps its object across loads; any later one destroys its
  // own object.
  void Awake() override;
  void Start() override;
  // Hands the SDK's queued notifications to the game, once a frame.
  void Update() override;
  void OnDestroy() override;

  void InitializeAds();
  // The grown-up changed "ConsentSet": the next requests and the mediation flag follow it.
  void ConsentChanged();
  ads::AdRequest CreateAdRequest() const;
  void loadBanner();
  void showBanner();
  void HideBanner();
  void LoadInterstitial(int id);
  void LoadInterstitial();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void RateUs();

  // Banner notifications.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  // Interstitial notifications.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  // Rewarded notifications.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void OnSuccess();
  void HandleRewardedAdClosed();

  // A house panel at a natural break (a lesson just finished), never more often than this:
  // a child is never met by a panel at launch, over a lesson, or every few taps.
  static constexpr double kSecondsBetweenBreaks = 180;
  void ShowInterstitialAtBreak();

 private:
  void unregisterInterstitialHandlers();
  void unregisterRewardedHandlers();

  // The SDK keeps our handlers inside ad objects that may outlive this component (the SDK
  // holds them too): every handler first checks that this manager still lives.
  template <class F>
  auto guarded(F f) {
    std::weak_ptr<int> life = life_;
    return [life, f](auto&&... args) {
      if (life.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }

  std::shared_ptr<ads::AdsSdk> sdk_;
  double lastBreakPanel_ = 0;  // game time of the last panel at a break (or of the launch)
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  // Registration tokens of the handlers on the interstitial and rewarded ad held.
  std::vector<unsigned> interstitialTokens_, rewardedTokens_;
};

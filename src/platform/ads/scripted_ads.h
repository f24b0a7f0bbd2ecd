#pragma once
// An SDK that does only what the test tells it: it records every call (unit identifiers,
// requests, shows, destroys), and loads succeed or fail when the test says, or at once when an
// automatic answer is set. Notifications can be raised in any order and from any thread; they
// reach the game on its main thread at the next drain, as with a real SDK.
#include <atomic>
#include <optional>

#include "platform/ads/ads_sdk.h"

namespace ads {

class ScriptedAdsSdk : public AdsSdk {
 public:
  // How a load answers by itself: not at all (the test answers), success, or failure.
  enum class Answer { Manual, Succeed, Fail };

  struct Banner : BannerView {
    using BannerView::BannerView;
    std::string unitId;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
    std::vector<AdRequest> requests;
    int shows = 0, hides = 0;
    bool destroyed = false;
    void LoadAd(const AdRequest& r) override;
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void Destroy() override { destroyed = true; }
    Answer answer = Answer::Manual;
  };
  struct Interstitial : InterstitialAd {
    using InterstitialAd::InterstitialAd;
    std::string unitId;
    std::vector<AdRequest> requests;
    std::atomic<bool> loaded{false};
    int shows = 0;
    bool destroyed = false;
    void LoadAd(const AdRequest& r) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    // Answers the load (from any thread).
    void succeed() {
      loaded = true;
      OnAdLoaded.raise();
    }
    void fail(const std::string& message) { OnAdFailedToLoad.raise(message); }
    Answer answer = Answer::Manual;
  };
  struct Rewarded : RewardedAd {
    using RewardedAd::RewardedAd;
    std::string unitId;
    std::vector<AdRequest> requests;
    std::atomic<bool> loaded{false};
    int shows = 0;
    void LoadAd(const AdRequest& r) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void succeed() {
      loaded = true;
      OnAdLoaded.raise();
    }
    void fail(const std::string& message) { OnAdFailedToLoad.raise(message); }
    Answer answer = Answer::Manual;
  };

  void Initialize(std::function<void(InitializationStatus)> onComplete) override;
  void SetMediationConsent(bool consent) override { consentFlags.push_back(consent); }
  void SetiOSAppPauseOnBackground(bool pause) override { iosPause = pause; }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

  // Reports the completion of every initialisation asked for so far (queued, any thread).
  void completeInitialization();

  // What the game did.
  int initializeCalls = 0;
  std::vector<bool> consentFlags;
  std::optional<bool> iosPause;
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<Interstitial>> interstitials;
  std::vector<std::shared_ptr<Rewarded>> rewardeds;

  // Answers given by the SDK itself.
  bool autoInitialize = false;  // completion queued at once
  Answer loadAnswer = Answer::Manual;

 private:
  std::mutex mutex_;
  std::vector<std::function<void(InitializationStatus)>> waiting_;
};

}  // namespace ads

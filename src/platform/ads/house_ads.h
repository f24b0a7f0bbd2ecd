#pragma once
// The offline SDK: the game's own "house" panels instead of a network. Nothing goes online and
// nothing is tracked; every ad is a friendly panel made of engine objects on the screen layer,
// kept across scene loads while it shows:
// - the banner: a slim strip along the top edge of the screen, clear of every screen's buttons
//   and titles ("houseBanner");
// - the interstitial: a panel with a tip and a big close button ("houseInterstitial",
//   "adCloseButton");
// - the rewarded ad: a panel with a short countdown, then the reward and the close button
//   ("houseRewarded", "adCloseButton").
// Loads always succeed, one frame later (through the notification queue, like a real SDK).
#include "platform/ads/ads_sdk.h"

namespace ads {

class HouseAdsSdk : public AdsSdk {
 public:
  // Seconds the rewarded panel counts down before the reward.
  static constexpr double kRewardSeconds = 3.0;

  void Initialize(std::function<void(InitializationStatus)> onComplete) override;
  void SetMediationConsent(bool consent) override { consent_ = consent; }
  void SetiOSAppPauseOnBackground(bool) override {}
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

  bool consent() const { return consent_; }

 private:
  bool consent_ = false;
  int shown_ = 0;  // picks the next tip
};

}  // namespace ads

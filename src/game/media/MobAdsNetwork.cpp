#include "game/media/MobAdsNetwork.h"

#include "engine/game_object.h"

void MobAdsNetwork::Awake() {
  if (instance && instance != this) {
    eng::Destroy(&gameObject());
    return;
  }
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  instance.publish(this);
  BannerID = settings.bannerId;
  RewardedVideoId = settings.rewardedVideoId;
  InterstitialIds = settings.interstitialIds;
  PackageName = settings.packageName;
  sdk_ = ads::sdkShared();
  // The launch counts as a break that showed a panel: the first one comes minutes into play.
  lastBreakPanel_ = gameObject().engine().time();
}

void MobAdsNetwork::Start() {
  if (gameObject().destroyed() || instance != this) return;  // a later copy on its way out
  if (instance->initialized) return;
  if (PackageName.empty())
    eng::Error("Enter a valid package name in inspector view!");
  else
    eng::Debug("Package Name IS :" + PackageName);
}

void MobAdsNetwork::Update() {
  if (instance == this && sdk_) sdk_->drainNotifications();
}

void MobAdsNetwork::OnDestroy() {
  if (instance != this) return;
  instance.retract(this);
  life_.reset();
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
  bannerView = nullptr;
  interstitial = nullptr;
  rewardedAd = nullptr;
}

void MobAdsNetwork::InitializeAds() {
  if (initialized || !sdk_) return;
  bool consent = eng::Prefs().HasKey("ConsentSet") && eng::Prefs().GetInt("ConsentSet") == 1;
  sdk_->SetMediationConsent(consent);
  sdk_->Initialize(guarded([this](ads::InitializationStatus) {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    interstitialCounter = 0;
    sdk_->SetiOSAppPauseOnBackground(true);
  }));
}

void MobAdsNetwork::ConsentChanged() {
  if (initialized && sdk_) sdk_->SetMediationConsent(eng::Prefs().GetInt("ConsentSet") == 1);
}

ads::AdRequest MobAdsNetwork::CreateAdRequest() const {
  ads::AdRequest request;
  request.AddKeyword("game");
  if (eng::Prefs().GetInt("ConsentSet") != 1) request.AddExtra("npa", "1");
  return request;
}

// ------------------------------------------------------------------------------ banner

void MobAdsNetwork::loadBanner() {
  if (!sdk_) return;
  if (bannerView) bannerView->Destroy();
  bannerView = sdk_->CreateBannerView(BannerID, ads::AdSize::SmartBanner, ads::AdPosition::Top);
  bannerView->OnAdLoaded.add(guarded([this] { HandleAdLoaded(); }));
  bannerView->OnAdFailedToLoad.add(
      guarded([this](const std::string& m) { HandleAdFailedToLoad(m); }));
  bannerView->OnAdOpening.add(guarded([this] { HandleAdOpened(); }));
  bannerView->OnAdClosed.add(guarded([this] { HandleAdClosed(); }));
  bannerView->OnAdLeavingApplication.add(guarded([this] { HandleAdLeftApplication(); }));
  bannerView->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  if (bannerView) bannerView->Show();
}

void MobAdsNetwork::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void MobAdsNetwork::HandleAdLoaded() { eng::Debug("HandleAdLoaded event received"); }
void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  eng::Debug("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { eng::Debug("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { eng::Debug("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() {
  eng::Debug("HandleAdLeftApplication event received");
}

// ------------------------------------------------------------------------ interstitial

void MobAdsNetwork::LoadInterstitial(int id) {
  if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
    if (!InterstitialIds.empty()) LoadInterstitial();
    return;
  }
  if (!sdk_) return;
  if (interstitial) {
    // A late notification of the ad being replaced must not move the rotation on.
    unregisterInterstitialHandlers();
    interstitial->Destroy();
  }
  interstitial = sdk_->CreateInterstitialAd(InterstitialIds[id]);
  interstitialTokens_ = {
      interstitial->OnAdLoaded.add(guarded([this] { HandleInterstitialLoaded(); })),
      interstitial->OnAdFailedToLoad.add(
          guarded([this](const std::string& m) { HandleInterstitialFailedToLoad(m); })),
      interstitial->OnAdOpening.add(guarded([this] { HandleInterstitialOpened(); })),
      interstitial->OnAdClosed.add(guarded([this] { HandleInterstitialClosed(); })),
      interstitial->OnAdLeavingApplication.add(
          guarded([this] { HandleInterstitialLeftApplication(); })),
  };
  interstitial->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  if (InterstitialIds.empty()) return;
  ++interstitialCounter;
  if (interstitialCounter < static_cast<int>(InterstitialIds.size())) {
    LoadInterstitial(interstitialCounter);
  } else {
    interstitialCounter = 0;
    LoadInterstitial(0);
  }
}

void MobAdsNetwork::ShowInterstitialAtBreak() {
  const double now = gameObject().engine().time();
  if (now - lastBreakPanel_ < kSecondsBetweenBreaks) return;
  if (!interstitial || !interstitial->IsLoaded()) return;
  lastBreakPanel_ = now;
  ShowInterstitial();
}

void MobAdsNetwork::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void MobAdsNetwork::unregisterInterstitialHandlers() {
  if (!interstitial || interstitialTokens_.size() != 5) return;
  interstitial->OnAdLoaded.remove(interstitialTokens_[0]);
  interstitial->OnAdFailedToLoad.remove(interstitialTokens_[1]);
  interstitial->OnAdOpening.remove(interstitialTokens_[2]);
  interstitial->OnAdClosed.remove(interstitialTokens_[3]);
  interstitial->OnAdLeavingApplication.remove(interstitialTokens_[4]);
  interstitialTokens_.clear();
}

void MobAdsNetwork::HandleInterstitialLoaded() {
  eng::Debug("HandleInterstitialLoaded event received");
}
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  eng::Debug("HandleInterstitialFailedToLoad event received with message: " + message);
  unregisterInterstitialHandlers();
  LoadInterstitial();
}
void MobAdsNetwork::HandleInterstitialOpened() {
  eng::Debug("HandleInterstitialOpened event received");
}
void MobAdsNetwork::HandleInterstitialClosed() {
  eng::Debug("HandleInterstitialClosed event received");
  unregisterInterstitialHandlers();
  LoadInterstitial();
}
void MobAdsNetwork::HandleInterstitialLeftApplication() {
  eng::Debug("HandleInterstitialLeftApplication event received");
}

// ---------------------------------------------------------------------------- rewarded

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (!sdk_) return;
  unregisterRewardedHandlers();
  rewardedAd = sdk_->CreateRewardedAd(RewardedVideoId);
  rewardedTokens_ = {
      rewardedAd->OnAdLoaded.add(guarded([this] { HandleRewardedAdLoaded(); })),
      rewardedAd->OnAdFailedToLoad.add(
          guarded([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); })),
      rewardedAd->OnAdOpening.add(guarded([this] { HandleRewardedAdOpening(); })),
      rewardedAd->OnAdFailedToShow.add(
          guarded([this](const std::string& m) { HandleRewardedAdFailedToShow(m); })),
      rewardedAd->OnUserEarnedReward.add(guarded([this] { OnSuccess(); })),
      rewardedAd->OnAdClosed.add(guarded([this] { HandleRewardedAdClosed(); })),
  };
  rewardedAd->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::unregisterRewardedHandlers() {
  if (!rewardedAd || rewardedTokens_.size() != 6) return;
  rewardedAd->OnAdLoaded.remove(rewardedTokens_[0]);
  rewardedAd->OnAdFailedToLoad.remove(rewardedTokens_[1]);
  rewardedAd->OnAdOpening.remove(rewardedTokens_[2]);
  rewardedAd->OnAdFailedToShow.remove(rewardedTokens_[3]);
  rewardedAd->OnUserEarnedReward.remove(rewardedTokens_[4]);
  rewardedAd->OnAdClosed.remove(rewardedTokens_[5]);
  rewardedTokens_.clear();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (!rewardedAd) {
    if (Fail) Fail();
    return;
  }
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    if (failAction) failAction();
    eng::Debug("Rewarded ad is not ready yet");
  }
}

void MobAdsNetwork::HandleRewardedAdLoaded() { eng::Debug("RewardedAdLoaded event received"); }
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  unregisterRewardedHandlers();
  CreateAndLoadRewardedAd();
  eng::Debug("RewardedAdFailedToLoad event received with message: " + message);
}
void MobAdsNetwork::HandleRewardedAdOpening() { eng::Debug("RewardedAdOpening event received"); }
void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  unregisterRewardedHandlers();
  if (failAction) failAction();
  CreateAndLoadRewardedAd();
  eng::Debug("RewardedAdFailedToShow event received with message: " + message);
}
void MobAdsNetwork::OnSuccess() {
  if (successAction) successAction();
}
void MobAdsNetwork::HandleRewardedAdClosed() {
  unregisterRewardedHandlers();
  CreateAndLoadRewardedAd();
  eng::Debug("RewardedAdClosed event received");
}

void MobAdsNetwork::RateUs() {
  gameObject().engine().OpenURL("market://details?id=" + PackageName);
}

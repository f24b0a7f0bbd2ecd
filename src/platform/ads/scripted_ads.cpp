#include "platform/ads/scripted_ads.h"

namespace ads {

void ScriptedAdsSdk::Banner::LoadAd(const AdRequest& r) {
  requests.push_back(r);
  if (answer == Answer::Succeed) OnAdLoaded.raise();
  if (answer == Answer::Fail) OnAdFailedToLoad.raise("No fill");
}

void ScriptedAdsSdk::Interstitial::LoadAd(const AdRequest& r) {
  requests.push_back(r);
  if (answer == Answer::Succeed) succeed();
  if (answer == Answer::Fail) fail("No fill");
}

void ScriptedAdsSdk::Rewarded::LoadAd(const AdRequest& r) {
  requests.push_back(r);
  if (answer == Answer::Succeed) succeed();
  if (answer == Answer::Fail) fail("No fill");
}

void ScriptedAdsSdk::Initialize(std::function<void(InitializationStatus)> onComplete) {
  ++initializeCalls;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(onComplete));
  }
  if (autoInitialize) completeInitialization();
}

void ScriptedAdsSdk::completeInitialization() {
  std::vector<std::function<void(InitializationStatus)>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(waiting_);
  }
  for (auto& fn : done)
    queue()->post([fn] {
      if (fn) fn(InitializationStatus{});
    });
}

std::shared_ptr<BannerView> ScriptedAdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  auto b = std::make_shared<Banner>(queue());
  b->unitId = unitId;
  b->size = size;
  b->position = position;
  b->answer = loadAnswer;
  banners.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> ScriptedAdsSdk::CreateInterstitialAd(const std::string& unitId) {
  auto i = std::make_shared<Interstitial>(queue());
  i->unitId = unitId;
  i->answer = loadAnswer;
  interstitials.push_back(i);
  return i;
}

std::shared_ptr<RewardedAd> ScriptedAdsSdk::CreateRewardedAd(const std::string& unitId) {
  auto r = std::make_shared<Rewarded>(queue());
  r->unitId = unitId;
  r->answer = loadAnswer;
  rewardeds.push_back(r);
  return r;
}

}  // namespace ads

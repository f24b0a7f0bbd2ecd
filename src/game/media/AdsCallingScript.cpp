#include "game/media/AdsCallingScript.h"

#include "game/media/MobAdsNetwork.h"

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
  successCount->text = "0";
  failCOunt->text = "0";
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
  // The callbacks may come a frame or more later, from the ads manager: they check that this
  // panel is still there.
  auto alive = std::weak_ptr<int>(life_);
  auto onSuccess = [this, alive] {
    if (alive.lock()) RewardSuccessfull();
  };
  auto onFail = [this, alive] {
    if (alive.lock()) RewardFailed();
  };
  if (MobAdsNetwork::instance)
    MobAdsNetwork::instance->ShowRewardedAd(onSuccess, onFail);
  else
    onFail();  // no ads in this run: the reward cannot come
}

void AdsCallingScript::RewardSuccessfull() {
  ++success;
  successCount->text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
  ++fails;
  failCOunt->text = std::to_string(fails);
}

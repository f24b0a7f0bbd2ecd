#include "game/shell/LoadingScene.h"

#include "engine/game_object.h"
#include "game/media/MobAdsNetwork.h"

void LoadingScene::Start() {
  bar->setFillAmount(0);
  isFilled = true;
}

void LoadingScene::Update() {
  if (!isFilled) return;
  if (bar->fillAmount() < 1) {
    bar->setFillAmount(bar->fillAmount() + static_cast<float>(gameObject().engine().deltaTime()));
    return;
  }
  isFilled = false;
  // Without an ads manager (a scene opened on its own) there is simply no interstitial.
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
  gameObject().SetActive(false);
}

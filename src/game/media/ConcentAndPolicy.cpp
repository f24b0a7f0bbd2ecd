#include "game/media/ConcentAndPolicy.h"

#include "engine/game_object.h"
#include "game/media/MobAdsNetwork.h"

namespace {
void initializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::Start() {
  if (eng::Prefs().HasKey("ConsentSet")) {
    initializeAds();
    consentPanel->SetActive(false);
  } else {
    consentPanel->SetActive(true);
  }
}

void ConcentAndPolicy::Accept() {
  eng::Prefs().SetInt("ConsentSet", 1);
  consentPanel->SetActive(false);
  initializeAds();
}

void ConcentAndPolicy::Decline() {
  eng::Prefs().SetInt("ConsentSet", 0);
  consentPanel->SetActive(false);
  initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() { privacyPanel->SetActive(true); }

void ConcentAndPolicy::PrivacyOkay() { privacyPanel->SetActive(false); }

#include "game/media/ConcentAndPolicy.h"

#include "game/media/MobAdsNetwork.h"

namespace {
void initializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::Start() {
  if (eng::Prefs().HasKey("ConsentSet")) {
    initializeAds();
    if (consentPanel) consentPanel->SetActive(false);
  } else if (consentPanel) {
    consentPanel->SetActive(true);
  }
}

void ConcentAndPolicy::Accept() {
  eng::Prefs().SetInt("ConsentSet", 1);
  if (consentPanel) consentPanel->SetActive(false);
  initializeAds();
}

void ConcentAndPolicy::Decline() {
  eng::Prefs().SetInt("ConsentSet", 0);
  if (consentPanel) consentPanel->SetActive(false);
  initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
  if (privacyPanel) privacyPanel->SetActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
  if (privacyPanel) privacyPanel->SetActive(false);
}

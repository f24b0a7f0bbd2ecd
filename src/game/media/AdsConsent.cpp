#include "game/media/AdsConsent.h"

#include "game/media/MobAdsNetwork.h"

namespace {
void tellPolicyShown(bool shown) {
  if (AdsConsent::policyShown) AdsConsent::policyShown(shown);
}
}  // namespace

void AdsConsent::Start() {
  auto& prefs = eng::Prefs();
  // Accepting the policy stands for consent, but never over a grown-up's explicit "no"
  // given on the consent panel.
  if (!prefs.HasKey("ConsentSet")) prefs.SetInt("ConsentSet", 1);
  if (PolicyButton)
    if (auto* b = PolicyButton->GetComponent<eng::Button>()) {
      // The scene's own action on the button (closing the panel) runs first, then ours.
      auto before = std::move(b->onClick);
      b->onClick = [before, this] {
        if (before) before();
        ButtonTapped();
      };
    }
  if (prefs.GetInt("PolicyOff") == 100) {
    gameObject().SetActive(false);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    tellPolicyShown(false);
  } else {
    tellPolicyShown(true);
  }
}

void AdsConsent::ButtonTapped() {
  auto& prefs = eng::Prefs();
  if (prefs.GetInt("PolicyOff") != 0) return;
  prefs.SetInt("PolicyOff", 100);
  gameObject().SetActive(false);
  tellPolicyShown(false);
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

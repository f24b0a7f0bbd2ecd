#include "game/media/AdsConsent.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/media/MobAdsNetwork.h"

namespace {
void tellPolicyShown(bool shown) {
  if (AdsConsent::policyShown) AdsConsent::policyShown(shown);
}
}  // namespace

void AdsConsent::Start() {
  auto& prefs = eng::Prefs();
  // Accepting the policy is not consent to personalised ads: in a game for children that
  // stays "no" (an absent "ConsentSet") until a grown-up says yes in the parents' area.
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

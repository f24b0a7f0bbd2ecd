#include "game/shell/selectionController_t.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/MobAdsNetwork.h"
#include "game/media/Sparkle.h"
#include "platform/rate/rate_prompt.h"

void selectionController_t::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
  if (eng::Prefs().GetInt("unlock") == 1) {
    lockButton->SetActive(false);
    if (auto* b = DinnerWare->GetComponent<eng::Button>()) {
      b->interactable = true;
      if (Sparkle::firstTimeOpen("DinnerWare")) DinnerWare->AddComponent<Sparkle>()->play();
    }
  }
}

void selectionController_t::Update() {
  if (playLoading) {
    loadingSilder->setValue(loadingSilder->value() + 0.05f);
    if (loadingSilder->value() >= 10.0f - 1e-3f) playAfterLoading();
    return;
  }
  // The back key leads home from the choice, as it does on every other menu of the game.
  if (gameObject().engine().backReleased() && !rate::prompt().showing()) Homescene();
}

void selectionController_t::Play(int mode) {
  playCue(cue::click);
  playLoading = true;
  val = mode;
  loadingScreen->SetActive(true);
  rate::prompt().IncrementCustomEvents();
}

void selectionController_t::Homescene() { gameObject().engine().LoadScene("MainMenu"); }

void selectionController_t::playAfterLoading() {
  gameObject().engine().LoadScene(val != 0 ? "VendingMenu" : "AtmLogin");
}

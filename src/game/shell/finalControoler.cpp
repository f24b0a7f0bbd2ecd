#include "game/shell/finalControoler.h"

#include "engine/game_object.h"
#include "game/media/AudioScript.h"
#include "game/media/MobAdsNetwork.h"

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void finalControoler::Start() {
  auto& e = gameObject().engine();
  e.camera().setAspect(0.6666667f);
  e.multiTouch = false;
  if (eng::ActiveSceneName() != "MainMenu") return;
  exitDialogPanel->SetActive(false);
  if (eng::Prefs().GetInt("PolicyOff") == 100) {
    isPolicy = false;
    playLoading = false;
    isExit = false;
  }
}

void finalControoler::Update() {
  if (eng::ActiveSceneName() != "MainMenu") return;
  if (playLoading) {
    loadingSilder->setValue(loadingSilder->value() + 0.05f);
    // Twenty steps a second of 0.05 add up with rounding; compare with a hair of slack so the
    // 200th frame is the one that opens the next screen.
    if (loadingSilder->value() >= 10.0f - 1e-3f) gameObject().engine().LoadScene("Selection");
  }
  if (gameObject().engine().backReleased() && !blocked()) {
    ShowExitBox();
    isExit = true;
  }
}

void finalControoler::Play() {
  if (blocked()) return;
  playCue(cue::click);
  playLoading = true;
  loadingScreen->SetActive(true);
}

void finalControoler::Rate() {
  if (blocked()) return;
  playCue(cue::click);
}

void finalControoler::policy_btn() {
  eng::Debug(trueFalse(isPolicy));
  eng::Debug(trueFalse(isExit));
  eng::Debug(trueFalse(playLoading));
  if (blocked()) return;
  policy->SetActive(true);
  isPolicy = true;
}

void finalControoler::policy_Ok() {
  policy->SetActive(false);
  isPolicy = false;
}

void finalControoler::ShowExitBox() {
  playCue(cue::click);
  exitDialogPanel->SetActive(true);
}

void finalControoler::YesQuit() {
  playCue(cue::click);
  gameObject().engine().Quit();
}

void finalControoler::NoQuit() {
  playCue(cue::click);
  exitDialogPanel->SetActive(false);
  isExit = false;
}

void finalControoler::mainMenu() {
  playCue(cue::click);
  gameObject().engine().LoadScene("MainMenu");
}

void finalControoler::Restart() {
  playCue(cue::click);
  gameObject().engine().LoadScene("Selection");
}

void finalControoler::playAfterLoading() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
  gameObject().engine().LoadScene("Disassembling");
}

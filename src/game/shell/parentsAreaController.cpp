#include "game/shell/parentsAreaController.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GrownUpSettings.h"

namespace {

void showVolume(int percent, eng::TextLabel* value, eng::FillImage* bar) {
  if (value) value->text = std::to_string(percent) + "%";
  if (bar) bar->setFillAmount(static_cast<float>(percent) / 100.0f);
}

}  // namespace

void parentsAreaController::showChosen(eng::TextLabel* label, bool chosen) {
  label->color = chosen ? eng::Color::white() : eng::Color::hex(0x1D2B53);
  if (auto* parent = label->gameObject().parent())
    if (auto* picture = parent->GetComponent<eng::SpriteRenderer>())
      picture->picture = chosen ? "btn_primary.svg" : "btn_secondary.svg";
}

void parentsAreaController::showSwitch(eng::TextLabel* label, bool on) {
  if (!label) return;
  label->setMessage(on ? "parents.on" : "parents.off");
  showChosen(label, on);
}

void parentsAreaController::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  gameObject().engine().multiTouch = false;
  resetPanel->SetActive(false);
  privacyPanel->SetActive(false);
  languagePanel->SetActive(false);
  for (auto* p : panels) p->SetActive(false);
  refresh();
}

void parentsAreaController::Update() {
  if (!open() || !gameObject().engine().backReleased()) return;
  for (auto* p : panels)
    if (p->activeSelf()) return showPanel(p, false);
  if (languagePanel->activeSelf())
    CloseLanguages();
  else if (privacyPanel->activeSelf())
    ClosePrivacy();
  else if (resetPanel->activeSelf())
    KeepProgress();
  else
    Done();
}

void parentsAreaController::GatePassed() {
  gate->SetActive(false);
  area->SetActive(true);
}

std::string parentsAreaController::languageName(const eng::Catalog& catalog,
                                                const std::string& code) {
  const std::string* name = catalog.find(code, "language.name");
  return name ? *name : code;
}

void parentsAreaController::refresh() {
  const std::string& lang = gameObject().engine().catalog().language();
  for (auto& choice : languages) {
    // The language in use is the one pressed in: it keeps its colours and takes no tap.
    choice.button->interactable = choice.code != lang;
    choice.button->greyWhenOff = false;
    if (auto* label = choice.button->gameObject().findChild("label"))
      showChosen(label->GetComponent<eng::TextLabel>(), choice.code == lang);
  }
  // Its own message, so that the voice naming the focus can say it.
  languageValue->setMessage("language.name");
  showSwitch(voiceValue, grownUp::voiceOn());
  voiceByValue->setMessage(grownUp::deviceVoiceChosen() ? "parents.voiceDevice"
                                                        : "parents.voiceGame");
  showVolume(grownUp::musicVolume(), musicValue, musicBar);
  showVolume(grownUp::effectsVolume(), effectsValue, effectsBar);
  showSwitch(adsValue, grownUp::personalisedAds());
}

void parentsAreaController::showPanel(eng::GameObject* panel, bool on) {
  playCue(0);
  eng::show(panel, on);
}

void parentsAreaController::ShowLanguages() { showPanel(languagePanel, true); }
void parentsAreaController::CloseLanguages() { showPanel(languagePanel, false); }

void parentsAreaController::SetLanguage(const std::string& code) {
  playCue(0);
  languagePanel->SetActive(false);
  auto& e = gameObject().engine();
  e.setLanguage(code);
  status->setMessage("");
  refresh();
}

void parentsAreaController::ToggleVoice() {
  playCue(0);
  grownUp::setVoice(!grownUp::voiceOn());
  refresh();
}

void parentsAreaController::ToggleVoiceBy() {
  playCue(0);
  grownUp::chooseDeviceVoice(!grownUp::deviceVoiceChosen());
  refresh();
}

void parentsAreaController::ChangeMusic(int steps) {
  grownUp::setMusicVolume(grownUp::musicVolume() + steps * grownUp::kVolumeStep);
  playCue(0);
  refresh();
}

void parentsAreaController::ChangeEffects(int steps) {
  grownUp::setEffectsVolume(grownUp::effectsVolume() + steps * grownUp::kVolumeStep);
  // The click comes at the new volume, so the grown-up hears what they chose.
  playCue(0);
  refresh();
}

void parentsAreaController::ToggleAds() {
  playCue(0);
  grownUp::setPersonalisedAds(!grownUp::personalisedAds());
  refresh();
}

void parentsAreaController::AskReset() {
  playCue(0);
  resetStep_ = 1;
  resetQuestion->setMessage("parents.resetAsk", {{"pin", GameConfig::get().defaultPin}});
  resetYesLabel->setMessage("parents.resetYes");
  resetPanel->SetActive(true);
}

void parentsAreaController::ConfirmReset() {
  if (resetStep_ == 0) return;
  playCue(0);
  if (resetStep_ == 1) {
    resetStep_ = 2;
    resetQuestion->setMessage("parents.resetAskAgain");
    resetYesLabel->setMessage("parents.resetYesAgain");
    return;
  }
  resetStep_ = 0;
  grownUp::resetProgress();
  resetPanel->SetActive(false);
  status->setMessage("parents.resetDone", {{"pin", GameConfig::get().defaultPin}});
}

void parentsAreaController::KeepProgress() {
  resetStep_ = 0;
  showPanel(resetPanel, false);
}

void parentsAreaController::ShowPrivacy() { showPanel(privacyPanel, true); }
void parentsAreaController::ClosePrivacy() { showPanel(privacyPanel, false); }

void parentsAreaController::Done() {
  playCue(0);
  gameObject().engine().LoadScene("MainMenu");
}

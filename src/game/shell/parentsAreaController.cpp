#include "game/shell/parentsAreaController.h"

#include "game/media/AudioScript.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GrownUpSettings.h"

namespace {

// A chosen button is the blue one with white words; the others are light with navy words.
void showChosen(eng::TextLabel* label, bool chosen) {
  label->color = chosen ? eng::Color::white() : eng::Color::hex(0x1D2B53);
  if (auto* parent = label->gameObject().parent())
    if (auto* picture = parent->GetComponent<eng::SpriteRenderer>())
      picture->picture = chosen ? "btn_primary.svg" : "btn_secondary.svg";
}

// A switch: "On" on the blue button, "Off" on the light one.
void showSwitch(eng::TextLabel* label, bool on) {
  if (!label) return;
  label->setMessage(on ? "parents.on" : "parents.off");
  showChosen(label, on);
}

void showVolume(int percent, eng::TextLabel* value, eng::FillImage* bar) {
  if (value) value->text = std::to_string(percent) + "%";
  if (bar) bar->setFillAmount(static_cast<float>(percent) / 100.0f);
}

}  // namespace

void parentsAreaController::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  gameObject().engine().multiTouch = false;
  if (resetPanel) resetPanel->SetActive(false);
  if (privacyPanel) privacyPanel->SetActive(false);
  if (languagePanel) languagePanel->SetActive(false);
  refresh();
}

void parentsAreaController::Update() {
  if (!open() || !gameObject().engine().backReleased()) return;
  if (languagePanel && languagePanel->activeSelf())
    CloseLanguages();
  else if (privacyPanel && privacyPanel->activeSelf())
    ClosePrivacy();
  else if (resetPanel && resetPanel->activeSelf())
    KeepProgress();
  else
    Done();
}

void parentsAreaController::GatePassed() {
  if (gate) gate->SetActive(false);
  if (area) area->SetActive(true);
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
  if (languageValue) languageValue->setMessage("parents.languageName." + lang);
  showSwitch(voiceValue, grownUp::voiceOn());
  showVolume(grownUp::musicVolume(), musicValue, musicBar);
  showVolume(grownUp::effectsVolume(), effectsValue, effectsBar);
  showSwitch(adsValue, grownUp::personalisedAds());
}

void parentsAreaController::ShowLanguages() {
  playCue(0);
  if (languagePanel) languagePanel->SetActive(true);
}

void parentsAreaController::CloseLanguages() {
  playCue(0);
  if (languagePanel) languagePanel->SetActive(false);
}

void parentsAreaController::SetLanguage(const std::string& code) {
  playCue(0);
  if (languagePanel) languagePanel->SetActive(false);
  auto& e = gameObject().engine();
  e.setLanguage(code);
  // Every word showing now, this screen's and any kept across loads, speaks the new language.
  for (auto* o : e.allObjects())
    if (auto* t = o->GetComponent<eng::TextLabel>(); t && !t->messageId.empty())
      t->setMessage(t->messageId, t->messageArgs);
  if (status) status->setMessage("");
  refresh();
}

void parentsAreaController::ToggleVoice() {
  playCue(0);
  grownUp::setVoice(!grownUp::voiceOn());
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

void parentsAreaController::OpenAll() {
  playCue(0);
  grownUp::openEverything();
  if (status) status->setMessage("parents.openAllDone");
}

void parentsAreaController::AskReset() {
  playCue(0);
  resetStep_ = 1;
  if (resetQuestion)
    resetQuestion->setMessage("parents.resetAsk", {{"pin", GameConfig::get().defaultPin}});
  if (resetYesLabel) resetYesLabel->setMessage("parents.resetYes");
  if (resetPanel) resetPanel->SetActive(true);
}

void parentsAreaController::ConfirmReset() {
  if (resetStep_ == 0) return;
  playCue(0);
  if (resetStep_ == 1) {
    resetStep_ = 2;
    if (resetQuestion) resetQuestion->setMessage("parents.resetAskAgain");
    if (resetYesLabel) resetYesLabel->setMessage("parents.resetYesAgain");
    return;
  }
  resetStep_ = 0;
  grownUp::resetProgress();
  if (resetPanel) resetPanel->SetActive(false);
  if (status) status->setMessage("parents.resetDone", {{"pin", GameConfig::get().defaultPin}});
}

void parentsAreaController::KeepProgress() {
  playCue(0);
  resetStep_ = 0;
  if (resetPanel) resetPanel->SetActive(false);
}

void parentsAreaController::ShowPrivacy() {
  playCue(0);
  if (privacyPanel) privacyPanel->SetActive(true);
}

void parentsAreaController::ClosePrivacy() {
  playCue(0);
  if (privacyPanel) privacyPanel->SetActive(false);
}

void parentsAreaController::Done() {
  playCue(0);
  gameObject().engine().LoadScene("MainMenu");
}

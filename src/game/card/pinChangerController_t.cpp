#include "game/card/pinChangerController_t.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/card/pinchangerCollider_t.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/StaticVariables.h"

namespace {
// A PIN never goes to the log in the clear: one "*" per digit.
std::string masked(const std::string& pin) { return std::string(pin.size(), '*'); }
}  // namespace

void pinChangerController_t::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  obj.publish(this);
  pinchangerCollider_t::pinChangeKeypad = [] { return obj ? obj->padButton : nullptr; };
  StaticVariables::passwordNumber = 0;
  pinTxt->text.clear();
  pinTxt2->text.clear();
  downArrow(kArrowNewPin.x, kArrowNewPin.y);
}

void pinChangerController_t::Update() { eng::Debug(std::to_string(numberOfClicks)); }

void pinChangerController_t::OnDestroy() { obj.retract(this); }

eng::TextLabel* pinChangerController_t::digits() const {
  return StaticVariables::passwordNumber == 0 ? pinTxt : pinTxt2;
}

eng::TextLabel* pinChangerController_t::stars() const {
  return StaticVariables::passwordNumber == 0 ? pinSterics : pinSterics2;
}

void pinChangerController_t::setKeysEnabled(bool on) {
  for (auto* key : ArrayOfPadButtons)
    if (auto* b = key->GetComponent<eng::Button>()) b->interactable = on;
}

void pinChangerController_t::setEnterEnabled(bool on) {
  if (auto* b = enterButton->GetComponent<eng::Button>()) b->interactable = on;
}

void pinChangerController_t::setFieldTappable(const char* name, bool on) {
  if (auto* field = eng::Engine::current().FindAny(name))
    if (auto* box = field->GetComponent<eng::Collider2D>()) box->setEnabled(on);
}

void pinChangerController_t::EnterPin(int val) {
  playCue(cue::keyBeep);
  ++numberOfClicks;
  eng::TextLabel* field = digits();
  // Typing again answers the mismatch message; it comes back if the entries differ again.
  if (StaticVariables::passwordNumber == 1) hint->SetActive(false);
  if (field->text.size() <= 3) {
    field->text += std::to_string(val);
    stars()->text += "*";
    setEnterEnabled(false);
  }
  if (field->text.size() == 4) {
    setKeysEnabled(false);
    setEnterEnabled(true);
  }
}

void pinChangerController_t::clear() {
  playCue(cue::keyBeep);
  eng::TextLabel* field = digits();
  numberOfClicks = std::max(0, numberOfClicks - 1);
  setKeysEnabled(true);
  if (!field->text.empty()) field->text.pop_back();
  stars()->text = masked(field->text);
  setEnterEnabled(false);
}

void pinChangerController_t::Cancel() {
  playCue(cue::keyBeep);
  pinTxt->text.clear();
  numberOfClicks = 0;
  padButton->SetActive(false);
  pinSterics->text.clear();
  pinSterics->gameObject().SetActive(true);
  setEnterEnabled(false);

  pinTxt2->text.clear();
  pinSterics2->text.clear();

  hint->SetActive(false);
  setKeysEnabled(true);
  downArrow(kArrowNewPin.x, kArrowNewPin.y);

  hidden1->SetActive(false);
  StaticVariables::passwordNumber = 0;
  setFieldTappable("RePin", false);
  setFieldTappable("newPin", true);
}

void pinChangerController_t::Enter() {
  playCue(cue::keyBeep);
  if (StaticVariables::passwordNumber == 0) {
    padButton->SetActive(false);
    StaticVariables::passwordNumber = 1;
    numberOfClicks = 0;
    pinSterics->gameObject().SetActive(false);
    hidden1->SetActive(true);
    setFieldTappable("RePin", true);
    downArrow(kArrowRePin.x, kArrowRePin.y);
    setKeysEnabled(true);
    setEnterEnabled(false);
    return;
  }

  eng::Debug(masked(pinTxt->text));
  eng::Debug(masked(pinTxt2->text));
  if (pinTxt->text != pinTxt2->text) {
    playCue(cue::wrongPin);
    // The digits are hidden, so the child cannot mend them: the second entry starts again,
    // and the arrow shows where.
    pinTxt2->text.clear();
    pinSterics2->text.clear();
    setKeysEnabled(true);
    setEnterEnabled(false);
    downArrow(kArrowRePin.x, kArrowRePin.y);
    hint->SetActive(true);
    return;
  }
  playCue(cue::cardInsert);
  eng::Debug("yes");
  numberOfClicks = 0;
  hidden2->SetActive(true);
  padButton->SetActive(false);
  hideArrow();  // a mismatch typed again left it on the second field
  eng::Prefs().SetString("pinNumber", pinTxt->text);
  nextButton->SetActive(true);
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
}

void pinChangerController_t::enterTooSoon() {
  playCue(cue::refused);
  if (VoicePlayer::instance) VoicePlayer::instance->say("pinChange.howTo");
}

void pinChangerController_t::nextScene() {
  playCue(cue::click);
  gameObject().engine().LoadScene("AtmLogin");
}

#include "game/card/login_t.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/card/atm_pin_drag_t.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/GameConfig.h"

namespace {
bool isFourDigits(const std::string& pin) {
  return pin.size() == 4 &&
         std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void login_t::Start() {
  auto& engine = gameObject().engine();
  engine.camera().setAspect(0.6666667f);
  obj.publish(this);
  pinTxt->text.clear();

  const std::string& defaultPin = GameConfig::get().defaultPin;
  std::string stored = eng::Prefs().GetString("pinNumber");
  // The keypad takes four digits: any other stored PIN would lock the child out, so it counts
  // as none and the default comes back.
  if (!stored.empty() && !isFourDigits(stored)) {
    eng::Error("The stored PIN is not four digits; the default PIN is back");
    stored.clear();
  }
  if (stored.empty() || stored == defaultPin) {
    eng::Prefs().SetString("pinNumber", defaultPin);
    hint->SetActive(true);
    return;
  }
  hintChanged->SetActive(true);
  pinCodeTxtHint->setMessage("login.newPinHint", {{"pin", stored}});
}

void login_t::sayPinHint() const {
  const eng::TextLabel* shown =
      hint && hint->activeSelf() ? hint->GetComponent<eng::TextLabel>() : pinCodeTxtHint;
  if (shown && VoicePlayer::instance)
    VoicePlayer::instance->say(shown->messageId, shown->messageArgs);
}

void login_t::Update() {
  if (gameObject().engine().backReleased()) gameObject().engine().LoadScene("Selection");
}

void login_t::OnDestroy() { obj.retract(this); }

void login_t::setKeysEnabled(bool on) {
  for (auto* key : ArrayOfPadButtons)
    if (auto* b = key->GetComponent<eng::Button>()) b->interactable = on;
}

void login_t::EnterPin(int val) {
  playCue(cue::keyBeep);
  ++numberOfClicks;
  if (pinTxt->text.size() <= 3) {
    pinSterics->text += "*";
    pinTxt->text += std::to_string(val);
  }
  if (pinTxt->text.size() == 4) setKeysEnabled(false);
}

void login_t::clear() {
  playCue(cue::keyBeep);
  setKeysEnabled(true);
  // After a wrong PIN the child cannot see which hidden digit was wrong: "Tap Clear and try
  // again" empties the field in one tap, so that the next four digits are a whole new try.
  if (error->activeSelf()) {
    pinTxt->text.clear();
    pinSterics->text.clear();
    numberOfClicks = 0;
    error->SetActive(false);
    return;
  }
  const std::string kept = pinTxt->text;
  numberOfClicks = std::max(0, numberOfClicks - 1);
  pinSterics->text.clear();
  std::string shorter;
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    shorter += kept[i];
    pinSterics->text += "*";
  }
  pinTxt->text = shorter;
}

void login_t::Cancel() {
  playCue(cue::keyBeep);
  pinTxt->text.clear();
  pinSterics->text.clear();
  numberOfClicks = 0;
  padButton->SetActive(false);
  if (prompt) prompt->SetActive(true);
  setKeysEnabled(true);
  error->SetActive(false);

  eng::GameObject* card = eng::Find("atm_card");
  if (!card) return;
  eng::tween::scale(card, eng::Vec3{1, 1, 1}, kCardReturnSeconds);
  eng::tween::move(card, kCardHome, kCardReturnSeconds).onComplete([card] {
    // The drag component brings its own collider; never give the card two drag components.
    if (!card->GetComponent<atm_pin_drag_t>()) card->AddComponent<atm_pin_drag_t>();
  });
}

void login_t::Enter() {
  if (pinTxt->text == eng::Prefs().GetString("pinNumber")) {
    if (auto* hit = eng::Find("Hit"))
      if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
    playCue(cue::celebration);
    gameObject().engine().LoadScene("AtmOptions");
    return;
  }
  playCue(cue::wrongPin);
  error->SetActive(true);
}

eng::GameObject* login_t::keyToPress() const {
  if (!padButton->activeInHierarchy()) return nullptr;
  const std::string pin = eng::Prefs().GetString("pinNumber");
  const std::string& typed = pinTxt->text;
  const bool onTrack = typed.size() <= pin.size() && pin.compare(0, typed.size(), typed) == 0;
  std::string key = "keyClear";
  if (error->activeSelf())
    key = "keyClear";
  else if (onTrack && typed.size() == pin.size())
    key = "keyEnter";
  else if (onTrack)
    key = std::string("key") + pin[typed.size()];
  return padButton->findChild(key);
}

void login_t::nextScene() {
  playCue(cue::click);
  gameObject().engine().LoadScene("Selection");
}

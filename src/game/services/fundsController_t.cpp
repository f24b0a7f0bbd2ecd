#include "game/services/fundsController_t.h"

#include "game/card/pinchangerCollider_t.h"
#include "game/media/AudioScript.h"
#include "game/shell/StaticVariables.h"

namespace {
void show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void setText(eng::TextLabel* l, const std::string& t) {
  if (l) l->text = t;
}
std::string textOf(const eng::TextLabel* l) { return l ? l->text : std::string(); }
void enable(eng::GameObject* button, bool on) {
  if (button)
    if (auto* b = button->GetComponent<eng::Button>()) b->interactable = on;
}
// Found even while hidden: the end of a transfer switches the fields off after the amount
// step has already hidden them.
void fieldBox(const char* name, bool on) {
  if (auto* field = eng::Engine::current().FindAny(name))
    if (auto* box = field->GetComponent<eng::Collider2D>()) box->setEnabled(on);
}

// Where the arrow points at the account field and at the amount field.
constexpr float kAccountArrowY = 0.56f;
constexpr float kAmountArrowY = -0.24f;
}  // namespace

void fundsController_t::Start() {
  StaticVariables::passwordNumber = 0;
  eng::Engine::current().camera().setAspect(0.6666667f);
  downArrow(0, kAccountArrowY);
  obj = this;
  pinchangerCollider_t::fundsKeypad = [] { return obj ? obj->padButton : nullptr; };
  setText(pinTxt, "");
  setText(pinTxt2, "");
}

void fundsController_t::OnDestroy() {
  if (obj == this) obj = nullptr;
}

void fundsController_t::Update() { eng::Debug(std::to_string(numberOfClicks)); }

void fundsController_t::MenueButton() {
  playCue(0);
  show(nextButton, false);
  show(slip, false);
  show(amountTxt, true);
  show(amountField, true);
  show(accountTxt, true);
  show(accountField, true);
  // The account field is the one to tap first, so that is where the arrow goes.
  downArrow(0, kAccountArrowY);
  fieldBox("RePin", false);
  fieldBox("newPin", true);
}

void fundsController_t::EnterPin(int val) {
  playCue(-111);
  ++numberOfClicks;
  const bool account = StaticVariables::passwordNumber == 0;
  eng::TextLabel* digits = account ? pinTxt : pinTxt2;
  eng::TextLabel* shown = account ? pinSterics : pinSterics2;
  const size_t limit = account ? kAccountDigits : kAmountDigits;
  if (!digits) return;
  if (digits->text.size() < limit) {
    digits->text += std::to_string(val);
    setText(shown, digits->text);
    enable(enterButton, false);
  }
  if (digits->text.size() == limit) {
    for (auto* key : ArrayOfPadButtons) enable(key, false);
    enable(enterButton, true);
  }
}

void fundsController_t::clear() {
  playCue(-111);
  const bool account = StaticVariables::passwordNumber == 0;
  eng::TextLabel* digits = account ? pinTxt : pinTxt2;
  eng::TextLabel* shown = account ? pinSterics : pinSterics2;
  numberOfClicks = numberOfClicks > 0 ? numberOfClicks - 1 : 0;
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  if (digits && !digits->text.empty()) digits->text.pop_back();
  setText(shown, textOf(digits));
  enable(enterButton, false);
}

void fundsController_t::Cancel() {
  playCue(-111);
  setText(pinTxt, "");
  numberOfClicks = 0;
  show(padButton, false);
  setText(pinSterics, "");
  if (pinSterics) show(&pinSterics->gameObject(), true);
  enable(enterButton, false);
  setText(pinTxt2, "");
  setText(pinSterics2, "");
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  downArrow(0, kAccountArrowY);
  show(hidden1, false);
  StaticVariables::passwordNumber = 0;
  fieldBox("RePin", false);
  fieldBox("newPin", true);
}

void fundsController_t::Enter() {
  playCue(-111);
  if (StaticVariables::passwordNumber == 0) {
    show(padButton, false);
    StaticVariables::passwordNumber = 1;
    numberOfClicks = 0;
    if (pinSterics) show(&pinSterics->gameObject(), false);
    show(hidden1, true);
    fieldBox("RePin", true);
    downArrow(0, kAmountArrowY);
    for (auto* key : ArrayOfPadButtons) enable(key, true);
    enable(enterButton, false);
    return;
  }
  eng::Debug(textOf(pinTxt));
  eng::Debug(textOf(pinTxt2));
  eng::Debug("yes");
  numberOfClicks = 0;
  show(hidden2, false);
  show(hidden1, false);
  show(padButton, false);
  show(hint, true);
  show(amountTxt, false);
  show(amountField, false);
  show(accountTxt, false);
  show(accountField, false);
  StartCoroutine(wiatForTansection());
}

eng::Routine fundsController_t::wiatForTansection() {
  playCue(4);
  co_await eng::wait(2.0);
  hideArrow();
  playCue(9);
  show(hint, false);
  show(slip, true);
  show(nextButton, true);
  setText(pinTxt, "");
  numberOfClicks = 0;
  show(padButton, false);
  setText(pinSterics, "");
  if (pinSterics) show(&pinSterics->gameObject(), true);
  enable(enterButton, false);
  setText(pinTxt2, "");
  setText(pinSterics2, "");
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  show(hidden1, false);
  StaticVariables::passwordNumber = 0;
  fieldBox("RePin", false);
  fieldBox("newPin", false);
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(8);
}

void fundsController_t::nextScene() {
  playCue(0);
  eng::Prefs().SetString("lvl6", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

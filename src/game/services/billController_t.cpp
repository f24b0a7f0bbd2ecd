#include "game/services/billController_t.h"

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
// The fields are found even while hidden: the end of a payment switches them off after the
// amount step has already hidden them.
void fieldBox(const char* name, bool on) {
  if (auto* field = eng::Engine::current().FindAny(name))
    if (auto* box = field->GetComponent<eng::Collider2D>()) box->setEnabled(on);
}
}  // namespace

void billController_t::Start() {
  StaticVariables::passwordNumber = 0;
  eng::Engine::current().camera().setAspect(0.6666667f);
  obj = this;
  pinchangerCollider_t::billsKeypad = [] { return obj ? obj->padButton : nullptr; };
  setText(pinTxt, "");
  setText(pinTxt2, "");
}

void billController_t::OnDestroy() {
  if (obj == this) obj = nullptr;
}

void billController_t::Update() { eng::Debug(std::to_string(numberOfClicks)); }

void billController_t::MenueButton(int buttonNumber) {
  StaticVariables::billNumber = buttonNumber;
  if (buttonNumber >= 0 && static_cast<size_t>(buttonNumber) < arrayOfBill.size())
    show(arrayOfBill[buttonNumber], true);
  playCue(0);
  show(nextButton, false);
  show(slip, false);
  show(amountTxt, true);
  show(amountField, true);
  show(accountTxt, true);
  show(accountField, true);
  show(optionButttons, false);
  downArrow(-0.09f, 0.95f);
  fieldBox("RePin", false);
  fieldBox("newPin", true);
}

void billController_t::EnterPin(int val) {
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

void billController_t::clear() {
  playCue(-111);
  show(invalidAmount, false);
  show(invalidAccountNumber, false);
  const bool account = StaticVariables::passwordNumber == 0;
  eng::TextLabel* digits = account ? pinTxt : pinTxt2;
  eng::TextLabel* shown = account ? pinSterics : pinSterics2;
  numberOfClicks = numberOfClicks > 0 ? numberOfClicks - 1 : 0;
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  if (digits && !digits->text.empty()) digits->text.pop_back();
  setText(shown, textOf(digits));
  enable(enterButton, false);
}

void billController_t::Cancel() {
  playCue(-111);
  show(invalidAmount, false);
  show(invalidAccountNumber, false);
  StaticVariables::txt2 = false;
  setText(pinTxt, "");
  numberOfClicks = 0;
  show(padButton, false);
  setText(pinSterics, "");
  if (pinSterics) show(&pinSterics->gameObject(), true);
  enable(enterButton, false);
  setText(pinTxt2, "");
  setText(pinSterics2, "");
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  downArrow(-0.09f, 0.95f);
  show(hidden1, false);
  StaticVariables::passwordNumber = 0;
  fieldBox("RePin", false);
  fieldBox("newPin", true);
}

void billController_t::Enter() {
  eng::Debug(textOf(pinTxt2));
  playCue(-111);
  const int n = StaticVariables::billNumber;
  const bool known = n >= 0 && static_cast<size_t>(n) < kBills.size();
  if (StaticVariables::passwordNumber == 0) {
    if (!known) return;
    if (textOf(pinTxt) != kBills[n].account) {
      show(invalidAccountNumber, true);
      return;
    }
    show(padButton, false);
    StaticVariables::passwordNumber = 1;
    numberOfClicks = 0;
    if (pinSterics) show(&pinSterics->gameObject(), false);
    show(hidden1, true);
    fieldBox("RePin", true);
    downArrow(-0.09f, -0.07f);
    for (auto* key : ArrayOfPadButtons) enable(key, true);
    enable(enterButton, false);
    StaticVariables::txt2 = true;
  } else if (StaticVariables::txt2) {
    if (!known) return;
    if (textOf(pinTxt2) != kBills[n].amount) {
      show(invalidAmount, true);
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
    show(optionButttons, false);
    StartCoroutine(wiatForTansection());
  }
}

eng::Routine billController_t::wiatForTansection() {
  playCue(4);
  co_await eng::wait(2.0);
  hideArrow();
  show(hint, false);
  show(slip, true);
  playCue(9);
  co_await eng::wait(2.0);
  setText(pinTxt, "");
  numberOfClicks = 0;
  show(padButton, false);
  setText(pinSterics, "");
  if (pinSterics) show(&pinSterics->gameObject(), true);
  enable(enterButton, false);
  setText(pinTxt2, "");
  numberOfClicks = 0;
  setText(pinSterics2, "");
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  show(hidden1, false);
  StaticVariables::passwordNumber = 0;
  fieldBox("RePin", false);
  fieldBox("newPin", false);
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(8);
  show(nextButton, true);
  for (auto* bill : arrayOfBill) show(bill, false);
  show(optionButttons, true);
}

void billController_t::nextScene() {
  eng::Prefs().SetString("lvl3", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

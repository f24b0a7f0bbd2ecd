#include "game/services/billController_t.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "game/card/pinchangerCollider_t.h"
#include "game/media/AudioScript.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/StaticVariables.h"

using namespace services;

void billController_t::Start() {
  StaticVariables::passwordNumber = 0;
  eng::Engine::current().camera().setAspect(0.6666667f);
  obj.publish(this);
  pinchangerCollider_t::billsKeypad = [] { return obj ? obj->padButton : nullptr; };
  pinTxt->text = "";
  pinTxt2->text = "";
}

void billController_t::OnDestroy() { obj.retract(this); }

void billController_t::MenueButton(int buttonNumber) {
  StaticVariables::billNumber = buttonNumber;
  if (buttonNumber >= 0 && static_cast<size_t>(buttonNumber) < arrayOfBill.size()) {
    show(arrayOfBill[buttonNumber], true);
    amountDigits = amountToType(buttonNumber).size();
  }
  playCue(cue::click);
  show(nextButton, false);
  show(slip, false);
  show(amountTxt, true);
  show(amountField, true);
  show(accountTxt, true);
  show(accountField, true);
  show(optionButttons, false);
  downArrow(kAccountArrow.x, kAccountArrow.y);
  fieldBox("RePin", false);
  fieldBox("newPin", true);
  sayStep("bills.typeAccount");
}

void billController_t::EnterPin(int val) {
  playCue(cue::keyBeep);
  typeDigit(val);
}

void billController_t::clear() {
  playCue(cue::keyBeep);
  const bool mistake = invalidAmount->activeSelf() || invalidAccountNumber->activeSelf();
  show(invalidAmount, false);
  show(invalidAccountNumber, false);
  eraseDigit();
  // The "Oops" is gone: back to the step it interrupted.
  if (mistake)
    sayStep(StaticVariables::passwordNumber == 1 ? "bills.typeAmount" : "bills.typeAccount");
}

void billController_t::Cancel() {
  playCue(cue::keyBeep);
  show(invalidAmount, false);
  show(invalidAccountNumber, false);
  StaticVariables::txt2 = false;
  resetEntry(true);
  downArrow(kAccountArrow.x, kAccountArrow.y);
  sayStep("bills.typeAccount");
}

std::string billController_t::amountToType(int n) {
  // Typed in main units: a bill of 100 is 10000 to type where yen have a scale of 100.
  return std::to_string(std::stoll(kBills[static_cast<size_t>(n)].amount) *
                        eng::CurrentCurrency().scale);
}

void billController_t::Enter() {
  eng::Debug(pinTxt2->text);
  playCue(cue::keyBeep);
  const int n = StaticVariables::billNumber;
  const bool known = n >= 0 && static_cast<size_t>(n) < kBills.size();
  if (StaticVariables::passwordNumber == 0) {
    if (!known) return;
    if (pinTxt->text != kBills[n].account) {
      show(invalidAccountNumber, true);
      return;
    }
    toAmountField(kAmountArrow.x, kAmountArrow.y);
    StaticVariables::txt2 = true;
    sayStep("bills.typeAmount");
  } else if (StaticVariables::txt2) {
    if (!known) return;
    if (pinTxt2->text != amountToType(n)) {
      show(invalidAmount, true);
      return;
    }
    // In the money steps the bill is paid from the child's own account.
    if (!childMoney::fromAccount(money::Change::bill, childMoney::typedAmount(pinTxt2->text))) {
      playCue(cue::refused);
      return;
    }
    startProcessing();
    show(optionButttons, false);
    StartCoroutine(wiatForTansection());
  }
}

eng::Routine billController_t::wiatForTansection() {
  playCue(cue::processing);
  co_await eng::wait(2.0);
  hideArrow();
  show(hint, false);
  writeSlipAmount();
  show(slip, true);
  playCue(cue::slip);
  co_await eng::wait(2.0);
  resetEntry(false);
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
  show(nextButton, true);
  for (auto* bill : arrayOfBill) show(bill, false);
  // The menu is back, but its question is behind the child now: another bill, or Next.
  if (auto* title = optionButttons->findChild("menuTitle"))
    title->GetComponent<eng::TextLabel>()->setMessage("bills.another");
  show(optionButttons, true);
}

void billController_t::nextScene() {
  eng::Prefs().SetString("lvl3", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

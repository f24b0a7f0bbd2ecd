#include "game/services/fundsController_t.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "game/card/pinchangerCollider_t.h"
#include "game/media/AudioScript.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/StaticVariables.h"

using namespace services;

namespace {
constexpr float kAccountArrowY = fundsController_t::kAccountArrow.y;
constexpr float kAmountArrowY = fundsController_t::kAmountArrow.y;
}  // namespace

void fundsController_t::Start() {
  StaticVariables::passwordNumber = 0;
  eng::Engine::current().camera().setAspect(0.6666667f);
  downArrow(0, kAccountArrowY);
  obj.publish(this);
  pinchangerCollider_t::fundsKeypad = [] { return obj ? obj->padButton : nullptr; };
  pinTxt->text = "";
  pinTxt2->text = "";
}

void fundsController_t::OnDestroy() { obj.retract(this); }

void fundsController_t::MenueButton() {
  playCue(cue::click);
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
  sayStep("transfer.typeAccount");
}

void fundsController_t::EnterPin(int val) {
  playCue(cue::keyBeep);
  typeDigit(val);
}

void fundsController_t::clear() {
  playCue(cue::keyBeep);
  eraseDigit();
}

void fundsController_t::Cancel() {
  playCue(cue::keyBeep);
  resetEntry(true);
  downArrow(0, kAccountArrowY);
  sayStep("transfer.typeAccount");
}

void fundsController_t::Enter() {
  playCue(cue::keyBeep);
  if (StaticVariables::passwordNumber == 0) {
    toAmountField(0, kAmountArrowY);
    sayStep("transfer.typeAmount");
    return;
  }
  // In the money steps the money sent leaves the child's own account.
  if (!childMoney::fromAccount(money::Change::transfer, childMoney::typedAmount(pinTxt2->text))) {
    playCue(cue::refused);
    return;
  }
  startProcessing();
  StartCoroutine(wiatForTansection());
}

eng::Routine fundsController_t::wiatForTansection() {
  playCue(cue::processing);
  co_await eng::wait(2.0);
  hideArrow();
  playCue(cue::slip);
  show(hint, false);
  writeSlipAmount();
  show(slip, true);
  show(nextButton, true);
  resetEntry(false);
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
}

void fundsController_t::nextScene() {
  playCue(cue::click);
  eng::Prefs().SetString("lvl6", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

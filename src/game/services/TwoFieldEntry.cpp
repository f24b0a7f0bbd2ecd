#include "game/services/TwoFieldEntry.h"

#include <charconv>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/StaticVariables.h"

using namespace services;

void TwoFieldEntry::Update() { eng::Debug(std::to_string(numberOfClicks)); }

void TwoFieldEntry::sayStep(const char* id) {
  if (VoicePlayer::instance) VoicePlayer::instance->say(id);
}

void TwoFieldEntry::writeSlipAmount() {
  const std::string& t = pinTxt2->text;
  long long typed = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), typed);
  slipAmount->text = ec == std::errc() && end == t.data() + t.size()
                         ? eng::MoneyText(typed * eng::CurrentCurrency().unit())
                         : "";
}

void TwoFieldEntry::typeDigit(int val) {
  ++numberOfClicks;
  const bool account = StaticVariables::passwordNumber == 0;
  eng::TextLabel* digits = account ? pinTxt : pinTxt2;
  eng::TextLabel* shown = account ? pinSterics : pinSterics2;
  const size_t limit = account ? kAccountDigits : amountDigits;
  if (digits->text.size() < limit) {
    digits->text += std::to_string(val);
    shown->text = digits->text;
    enable(enterButton, false);
  }
  if (digits->text.size() == limit) {
    for (auto* key : ArrayOfPadButtons) enable(key, false);
    enable(enterButton, true);
  }
}

void TwoFieldEntry::eraseDigit() {
  const bool account = StaticVariables::passwordNumber == 0;
  eng::TextLabel* digits = account ? pinTxt : pinTxt2;
  eng::TextLabel* shown = account ? pinSterics : pinSterics2;
  numberOfClicks = numberOfClicks > 0 ? numberOfClicks - 1 : 0;
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  if (!digits->text.empty()) digits->text.pop_back();
  shown->text = digits->text;
  enable(enterButton, false);
}

void TwoFieldEntry::resetEntry(bool accountTappable) {
  pinTxt->text = "";
  numberOfClicks = 0;
  show(padButton, false);
  pinSterics->text = "";
  show(&pinSterics->gameObject(), true);
  enable(enterButton, false);
  pinTxt2->text = "";
  pinSterics2->text = "";
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  show(hidden1, false);
  StaticVariables::passwordNumber = 0;
  fieldBox("RePin", false);
  fieldBox("newPin", accountTappable);
}

void TwoFieldEntry::toAmountField(float arrowX, float arrowY) {
  show(padButton, false);
  StaticVariables::passwordNumber = 1;
  numberOfClicks = 0;
  show(&pinSterics->gameObject(), false);
  show(hidden1, true);
  fieldBox("RePin", true);
  downArrow(arrowX, arrowY);
  for (auto* key : ArrayOfPadButtons) enable(key, true);
  enable(enterButton, false);
}

void TwoFieldEntry::startProcessing() {
  eng::Debug(pinTxt->text);
  eng::Debug(pinTxt2->text);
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
}

void TwoFieldEntry::fieldBox(const char* name, bool on) {
  if (auto* field = eng::Engine::current().FindAny(name))
    if (auto* box = field->GetComponent<eng::Collider2D>()) box->setEnabled(on);
}

#include "game/services/fastCashController_t.h"

#include <algorithm>
#include <charconv>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"

using eng::show;

namespace {
// The amount buttons only ever pass digits; anything else counts as 0, which spawns no note.
int parseAmount(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}
}  // namespace

std::span<const int> fastCashController_t::amounts() {
  if (childMoney::stepsOn()) return kPocketAmounts;
  return kAmounts;
}

bool fastCashController_t::offered(int amount) const {
  const auto& money = eng::CurrentCurrency();
  const auto list = pocket_ ? std::span<const int>(kPocketAmounts) : std::span<const int>(kAmounts);
  return std::any_of(list.begin(), list.end(), [&](int a) { return amount == a * money.scale; });
}

namespace {
eng::TextLabel* wordsOf(eng::GameObject* hint) {
  auto* words = hint ? hint->findChild("hintWords") : nullptr;
  return words ? words->GetComponent<eng::TextLabel>() : nullptr;
}
}  // namespace

void fastCashController_t::Start() {
  eng::Engine::current().camera().setAspect(0.6666667f);
  obj.publish(this);
  typed_.clear();
  showTyped();
  pocket_ = childMoney::stepsOn();
  if (hint) show(hint, pocket_);
  if (pocket_) childMoney::tell(childMoney::Refusal::none, wordsOf(hint));
}

void fastCashController_t::refuse(childMoney::Refusal why) {
  playCue(cue::refused);
  childMoney::tell(why, wordsOf(hint));
  if (hint) show(hint, true);
}

void fastCashController_t::showTyped() {
  pinTxt->text =
      typed_.empty() ? "" : eng::MoneyText(parseAmount(typed_) * eng::CurrentCurrency().unit());
}

void fastCashController_t::OnDestroy() { obj.retract(this); }

void fastCashController_t::EnterPin(const std::string& val) {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  if (pocket_) {
    const auto why = childMoney::canWithdraw(parseAmount(val) * eng::CurrentCurrency().unit());
    if (why != childMoney::Refusal::none) return refuse(why);
  }
  stopPressing = true;
  show(nextButton, false);
  show(slip, false);
  typed_ += val;
  showTyped();
  Enter();
}

void fastCashController_t::Enter() {
  playCue(cue::keyBeep);
  playCue(cue::slip);
  stopPressing = true;
  show(textLid, true);
  show(textLid1, false);
  value = parseAmount(typed_);
  prefix = value / 100;
  postfix = value % 100;
  if (pocket_ && offered(value)) {
    if (hint) show(hint, false);
    // The money is the child's from here on, whatever happens to the notes on their way out.
    if (!childMoney::withdraw(value * eng::CurrentCurrency().unit()))
      eng::Engine::current().log().error("money: fast cash's " + std::to_string(value) +
                                         " did not reach the purse");
  }
  eng::Debug("value" + std::to_string(value));
  eng::Debug("prefix" + std::to_string(prefix));
  eng::Debug("postfix" + std::to_string(postfix));
  StartCoroutine(generate100());
  eng::Debug("na jani wapis");
}

eng::Routine fastCashController_t::generate100() {
  co_await eng::wait(0.2);
  show(padButton, false);
  co_await eng::wait(0.5);
  const auto& money = eng::CurrentCurrency();
  if (!offered(value) ||
      !cashOut.plan(value * money.unit(), {0, kRowY, 0}, kRowWidth, kRowLeftmost)) {
    StartCoroutine(generate50());
    co_return;
  }
  // Every piece comes out within the note's 2 s slide and comes to rest wholly on screen,
  // its top still under the slot's lip.
  const double apart = std::min(0.25, 1.5 / cashOut.pieces());
  for (int k = 0; k < cashOut.pieces(); ++k) {
    cashOut.spawnNext(kOut, 2.0 - apart * k);
    if (k + 1 < cashOut.pieces()) co_await eng::wait(apart);
  }
  co_await eng::wait(2.0 - apart * (cashOut.pieces() - 1));
  StartCoroutine(generate50());
}

eng::Routine fastCashController_t::generate50() {
  co_await eng::wait(2.0);
  show(textLid, false);
  show(textLid1, true);
  co_await eng::wait(2.0);
  playCue(cue::slip);
  show(slip, true);
  typed_.clear();
  showTyped();
  show(nextButton, true);
  // Next (or the home button) is the way on now: nothing to clear, nothing to cancel.
  for (auto* key : {clearKey, cancelKey})
    if (key) show(key, false);
  stopPressing = false;
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
}

void fastCashController_t::clear() {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  if (!typed_.empty()) typed_.pop_back();
  showTyped();
}

void fastCashController_t::Cancel() {
  playCue(cue::keyBeep);
  if (!stopPressing) eng::Engine::current().LoadScene("AtmOptions");
}

void fastCashController_t::nextScene() {
  eng::Prefs().SetString("lvl4", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

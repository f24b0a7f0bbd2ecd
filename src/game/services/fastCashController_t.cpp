#include "game/services/fastCashController_t.h"

#include <charconv>

#include "game/media/AudioScript.h"
#include "game/shell/StaticVariables.h"

using eng::show;

namespace {
// The amount buttons only ever pass digits; anything else counts as 0, which spawns no note.
int parseAmount(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}
}  // namespace

void fastCashController_t::Start() {
  eng::Engine::current().camera().setAspect(0.6666667f);
  obj.publish(this);
  pinTxt->text.clear();
}

void fastCashController_t::OnDestroy() { obj.retract(this); }

void fastCashController_t::EnterPin(const std::string& val) {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  stopPressing = true;
  show(nextButton, false);
  show(slip, false);
  pinTxt->text += val;
  Enter();
}

void fastCashController_t::Enter() {
  playCue(cue::keyBeep);
  playCue(cue::slip);
  stopPressing = true;
  show(textLid, true);
  show(textLid1, false);
  value = parseAmount(pinTxt->text);
  prefix = value / 100;
  postfix = value % 100;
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
  eng::GameObject* note = value == 100  ? oneHundred
                          : value == 50 ? fifty
                          : value == 20 ? twenty
                          : value == 10 ? ten
                                        : nullptr;
  if (!note) {
    StartCoroutine(generate50());
    co_return;
  }
  auto* copy = eng::Engine::current().Instantiate(note, {0, -4.167f, 0}, 0);
  if (auto* sprite = copy->GetComponent<eng::SpriteRenderer>())
    sprite->order = StaticVariables::noteSort;
  // Its value stays printed on top of it: this screen spawns one note a visit.
  for (auto* child : copy->children())
    if (auto* label = child->GetComponent<eng::TextLabel>())
      label->order = StaticVariables::noteSort + 1;
  StaticVariables::noteSort += 1;
  // It comes to rest wholly on screen, its top still under the slot's lip.
  eng::tween::move(copy, {0, -4.39f, 0}, 2.0);
  co_await eng::wait(2.0);
  StartCoroutine(generate50());
}

eng::Routine fastCashController_t::generate50() {
  co_await eng::wait(2.0);
  show(textLid, false);
  show(textLid1, true);
  co_await eng::wait(2.0);
  playCue(cue::slip);
  show(slip, true);
  pinTxt->text.clear();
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
  if (!pinTxt->text.empty()) pinTxt->text.pop_back();
}

void fastCashController_t::Cancel() {
  playCue(cue::keyBeep);
  if (!stopPressing) eng::Engine::current().LoadScene("AtmOptions");
}

void fastCashController_t::nextScene() {
  eng::Prefs().SetString("lvl4", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

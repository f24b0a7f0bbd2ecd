#include "game/withdrawal/withDrawlController_t.h"

#include <algorithm>
#include <charconv>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"
#include "game/shell/GameManager.h"
#include "game/withdrawal/CashQuiz.h"
#include "game/withdrawal/GreyBlink.h"
#include "game/withdrawal/PocketMoney.h"
#include "game/withdrawal/cashDrag.h"
#include "game/withdrawal/rollDrag.h"
#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/screwTie.h"
#include "game/withdrawal/screwUntie.h"

using eng::show;

namespace {

DragHint* hand() {
  auto* o = eng::Find("hintHand");
  return o ? o->GetComponent<DragHint>() : nullptr;
}

// Brings the screwdriver back into reach and marks it as the next thing to take; the hand
// shows it going to a screw that is still to do.
void offerScrewDriver(eng::GameObject* driver, const std::array<eng::GameObject*, 4>& screws) {
  eng::tween::moveX(driver, 2.5f, 1.0).onComplete([driver, screws] {
    auto* drag = driver->AddComponent<screwDriverDrag>();
    startGreyBlink(driver);
    for (auto* s : screws)
      if (auto* box = s->GetComponent<eng::Collider3D>(); box && box->enabled()) {
        // The hand takes the handle, where a child's finger goes, and lets go with the tip
        // on the screw.
        const eng::Vec3 grip{0.35f, 0, 0};
        const eng::Vec3 tip = driver->findChild("driver")->localPosition();
        if (auto* h = hand()) h->showDrag(driver, s, grip, grip - tip);
        eng::offerPlace(*drag, s, driver->findChild("driver"));
        break;
      }
  });
}
}  // namespace

withDrawlController_t* withDrawlController_t::inScene() {
  auto* o = eng::Find("controller");
  return o ? o->GetComponent<withDrawlController_t>() : nullptr;
}

void withDrawlController_t::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  obj.publish(this);
  setText("");
  if (pocketMoney::on()) pocketMoney::showRoom(hint);
}

void withDrawlController_t::OnDestroy() { obj.retract(this); }

std::string withDrawlController_t::text() const { return pinTxt->text; }
void withDrawlController_t::setText(const std::string& t) {
  if (amountFontSize_ <= 0) amountFontSize_ = pinTxt->fontSize;
  pinTxt->text = t;
  // There is no limit on the digits a child may type; a long amount gets smaller letters so
  // it stays inside its field.
  const size_t fits = 11;
  pinTxt->fontSize =
      t.size() <= fits ? amountFontSize_ : amountFontSize_ * static_cast<float>(fits) / t.size();
}

// ---------------------------------------------------------------- keypad

void withDrawlController_t::EnterPin(int val) {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  setText(text() + std::to_string(val));
}

void withDrawlController_t::clear() {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  std::string t = text();
  if (!t.empty()) t.pop_back();
  setText(t);
}

void withDrawlController_t::Cancel() {
  playCue(cue::keyBeep);
  if (!stopPressing) eng::Engine::current().LoadScene("AtmOptions");
}

std::optional<std::int64_t> withDrawlController_t::parseAmount(const std::string& t) {
  std::int64_t v = 0;
  const char* end = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

void withDrawlController_t::refuse() {
  playCue(cue::refused);
  show(hint, true);
  stopPressing = false;
  eng::Debug("na jani wapis");
}

void withDrawlController_t::Enter() {
  playCue(cue::keyBeep);
  if (stopPressing) return;
  stopPressing = true;
  auto amount = parseAmount(text());
  // An empty text, or more digits than 64 bits hold, is no amount at all: refused like one
  // that is not a multiple of 50, so the child sees the hint and can correct it.
  if (!amount) return refuse();
  const auto& money = eng::CurrentCurrency();
  const std::int64_t scale = money.scale;
  if (pocketMoney::on()) {
    if (*amount <= 0) pocketMoney::showRoom(hint);
    if (*amount <= 0 || pocketMoney::refuses(*amount, hint)) return refuse();
  } else if (*amount > kMaxAmount * scale) {
    playCue(cue::refused);
    setText("");
    stopPressing = false;
    return;
  }
  if (!pocketMoney::on() && (*amount % (kStep * scale) != 0 || *amount <= 0)) return refuse();

  // Taken: from here on the amount is money, written as the family writes it.
  setText(eng::MoneyText(*amount * money.unit()));
  auto* machine = GameManager::Instance();
  if (!machine->IsCash) {
    machine->IsCash = true;
    showNotice(outofCash);
    StartCoroutine(cashAdding());
  } else if (!machine->IsRecsipt) {
    machine->IsRecsipt = true;
    showNotice(outofRecepit);
    StartCoroutine(receiptAdding());
  } else {
    // The money is the child's from here on, whatever happens to the notes on their way out.
    if (pocketMoney::on()) {
      CashQuiz::paidOut(pocketMoney::payOut(*amount));
      pocketMoney::showRoom(hint);  // what is left today now, not what was before
    }
    prefix = *amount / (100 * scale);
    postfix = *amount - 100 * scale * prefix;
    planPayout(*amount * money.unit());
    eng::Debug("value" + std::to_string(*amount));
    eng::Debug("prefix" + std::to_string(prefix));
    eng::Debug("postfix" + std::to_string(postfix));
    show(textLid, true);
    show(closeLid, false);
    StartCoroutine(generate100());
  }
}

void withDrawlController_t::showNotice(eng::GameObject* notice) {
  show(padButton, false);
  // The notice takes the screen's place: its question goes with it, and comes back into view
  // (and so is said again) when the machine is ready to ask it.
  show(text1, false);
  show(text2, false);
  show(notice, true);
}

void withDrawlController_t::nextScene() {
  playCue(cue::click);
  eng::Prefs().SetString("lvl2", "true");
  eng::Engine::current().LoadScene("AtmLogin");
}

void withDrawlController_t::leaving() {
  if (nextbutton->activeSelf()) {
    eng::Prefs().SetString("lvl2", "true");
    return;
  }
  auto* machine = GameManager::Instance();
  if (outofCash->activeSelf()) machine->IsCash = false;
  if (outofRecepit->activeSelf()) machine->IsRecsipt = false;
}

eng::Routine withDrawlController_t::closingPop() {
  if (pocketMoney::on()) pocketMoney::payWage();
  co_await eng::wait(1);
  show(cashpopup, false);
  show(recepitPopup, false);
  show(outofCash, false);
  show(outofRecepit, false);
  co_await eng::wait(1);
  show(padButton, true);
  show(text1, true);
  show(text2, true);
  setText("");
  stopPressing = false;
}

// ---------------------------------------------------------------- dispensing

void withDrawlController_t::planPayout(std::int64_t amount) {
  // The fewest notes of the family's currency. A big amount would pay hundreds of them and
  // keep the child waiting for minutes: at most six are drawn, the last standing for the rest
  // as a bundle, and the whole pay-out ends within seconds whatever the amount. The fifty (or
  // the last piece of an amount that is no whole hundred) comes last, with the lid.
  cashOut.plan(amount, {0, kNoteRowY, 0}, kNoteRowWidth, kRowLeftmost);
  const int last = postfix >= 1 && cashOut.pieces() > 0 ? 1 : 0;
  const int slides = cashOut.pieces() - last + 2 * last;
  step_ = slides > 0 ? std::min(2.0, kNoteSeconds / slides) : 2.0;
}

eng::GameObject* withDrawlController_t::spawnNote() {
  return cashOut.spawnNext(kNoteOut, std::min(2.0, std::max(step_, 0.5)));
}

void withDrawlController_t::showSlip() {
  playCue(cue::slip);
  show(slip, true);
  show(nextbutton, true);
  CashQuiz::afterPayout();
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
}

eng::Routine withDrawlController_t::generate100() {
  playCue(cue::slip);
  co_await eng::wait(0.2);
  show(padButton, false);
  co_await eng::wait(0.5);
  const int first = cashOut.pieces() - (postfix >= 1 && cashOut.pieces() > 0 ? 1 : 0);
  for (int k = 0; k < first; ++k) {
    spawnNote();
    co_await eng::wait(step_);
  }
  prefix = 0;
  if (postfix >= 1) {
    StartCoroutine(generate50());
    co_return;
  }
  showSlip();
}

eng::Routine withDrawlController_t::generate50() {
  spawnNote();
  co_await eng::wait(step_);
  show(textLid, false);
  show(closeLid, true);
  show(text1, false);
  show(text2, false);
  co_await eng::wait(step_);
  showSlip();
}

// ---------------------------------------------------------------- service door screws

// The popup says the servicing step the child is on: open the door and put the money in,
// then, once the money is in, screw the door shut.
void withDrawlController_t::popupSays(const char* id) {
  if (auto* words = cashpopup->findChild("words"))
    words->GetComponent<eng::TextLabel>()->setMessage(id);
}

eng::Routine withDrawlController_t::cashAdding() {
  co_await eng::wait(2);
  popupSays("withdrawal.cashPopup");
  show(cashpopup, true);
  offerScrewDriver(screwDriver, screws);
}

void withDrawlController_t::srewTop(eng::GameObject* placees) {
  if (!placees) return;
  screw = placees;
  screwDriver->setPosition({3.77f, -1.65f, 0});
  screwDriverTop->setPosition(placees->position());
  screwDriverTop->SetActive(true);
  if (toUntie > 3) {
    screwDriverTop->AddComponent<screwTie>();
    if (auto* first = screwDriverTop->child(0))
      if (auto* s = first->GetComponent<eng::SpriteRenderer>()) s->flipX = false;
  } else {
    screwDriverTop->AddComponent<screwUntie>();
  }
  if (auto* h = hand()) h->showCircle(screwDriverTop, /*counterClockwise=*/toUntie <= 3);
}

void withDrawlController_t::Untie() {
  if (auto* h = hand()) h->rest();
  screwDriverTop->RemoveComponent<screwUntie>();
  screwDriverTop->RemoveComponent<eng::Collider3D>();
  eng::GameObject* loose = screw;
  if (!loose) return;
  if (auto* s = loose->GetComponent<eng::SpriteRenderer>()) s->picture = openScrew;
  playCue(cue::screwOut);
  eng::tween::moveY(loose, -6.0f, 1.0).onComplete([this, loose] {
    loose->setLocalPosition({4.14f, 0, 0});
    ++toUntie;
    if (toUntie > 3) {
      playCue(cue::doorSlide);
      eng::tween::moveY(door, -0.61f, 1.0).onComplete([this] { addCash(); });
    } else {
      offerScrewDriver(screwDriver, screws);
    }
  });
}

void withDrawlController_t::bringBackScrew() {
  if (totie < 0 || totie > 3) return;
  eng::GameObject* back = screws[static_cast<size_t>(totie)];
  eng::GameObject* hole = door->child(static_cast<size_t>(toUntie));
  if (!hole) return;
  eng::tween::move(back, hole->position(), 1.0).onComplete([this, back] {
    if (auto* s = back->GetComponent<eng::SpriteRenderer>()) s->picture = closeScrew;
    if (auto* box = back->GetComponent<eng::Collider3D>()) box->setEnabled(true);
    offerScrewDriver(screwDriver, screws);
  });
}

void withDrawlController_t::Tie() {
  if (auto* h = hand()) h->rest();
  screwDriverTop->RemoveComponent<screwTie>();
  screwDriverTop->RemoveComponent<eng::Collider3D>();
  playCue(cue::screwIn);
  ++toUntie;
  ++totie;
  if (totie > 3) {
    StartCoroutine(closingPop());
    return;
  }
  bringBackScrew();
}

// ---------------------------------------------------------------- cash and receipt refill

void withDrawlController_t::addCash() {
  eng::GameObject* bundle = cash;
  eng::tween::move(bundle, {2.37f, -1.81f, 0}, 1.0).onComplete([bundle] {
    bundle->AddComponent<cashDrag>();
    startGreyBlink(bundle);
    if (auto* h = hand()) h->showDrag(bundle, eng::Find("cashShadow"));
  });
}

void withDrawlController_t::cashPlaced(eng::GameObject* temp) {
  if (auto* h = hand()) h->rest();
  if (!temp) return;
  eng::tween::move(cash, temp->position(), 1.0).onComplete([this] {
    if (auto* s = cash->GetComponent<eng::SpriteRenderer>()) s->order = 23;
    playCue(cue::cashIn);
    playCue(cue::doorSlide);
    eng::tween::moveY(door, -1.8f, 1.0).onComplete([this] {
      popupSays("withdrawal.screwShut");
      bringBackScrew();
    });
  });
}

eng::Routine withDrawlController_t::receiptAdding() {
  co_await eng::wait(2);
  show(recepitPopup, true);
  Invoke([] { playCue(cue::doorSlide); }, 0.5);
  eng::tween::moveY(reciptDoor, -2.7f, 1.0).delay(0.5).onComplete([this] {
    eng::GameObject* item = roll;
    eng::tween::moveX(item, 1.8f, 1.0).onComplete([item] {
      item->AddComponent<rollDrag>();
      startGreyBlink(item);
      if (auto* h = hand()) h->showDrag(item, eng::Find("rollShadow"));
    });
  });
}

void withDrawlController_t::receiptPlaced(eng::GameObject* temp) {
  if (auto* h = hand()) h->rest();
  if (!temp) return;
  eng::tween::move(roll, temp->position(), 1.0).onComplete([this] {
    if (auto* s = roll->GetComponent<eng::SpriteRenderer>()) s->order = 33;
    playCue(cue::rollIn);
    Invoke([] { playCue(cue::doorSlide); }, 0.5);
    eng::tween::moveY(reciptDoor, -1.82f, 1.0).delay(0.5).onComplete([this] {
      StartCoroutine(closingPop());
    });
  });
}

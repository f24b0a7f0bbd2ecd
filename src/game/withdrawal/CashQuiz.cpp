#include "game/withdrawal/CashQuiz.h"

#include <algorithm>

#include "engine/currency.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/MoneyLadder.h"
#include "game/withdrawal/PocketMoney.h"

namespace {
constexpr const char* kTreats[] = {"vend_choc_heart.svg", "vend_cake_pink.svg",
                                   "vend_food_pizza.svg", "vend_choc_cookie.svg",
                                   "vend_cake_donut.svg", "vend_food_fries.svg"};
}  // namespace

void CashQuiz::Start() {
  panel->SetActive(false);
  glow->SetActive(false);
  on_ = pocketMoney::on();
  purse->SetActive(on_);
  if (!on_) return;
  obj.publish(this);
  showPurse();
  if (const std::string stored = eng::Prefs().GetString(childMoney::kAtmSteps);
      !stored.empty() && !skills::decode(stored, record_))
    eng::Engine::current().log().error(
        "money steps: the cash machine's stored steps are damaged; the child starts again "
        "from the first step");
  record_ = skills::begin(record_, childMoney::today(), rules_);
  store();
  if (record_.task.step == 1) askEnough();
}

void CashQuiz::Update() {
  // The purse makes way while the keypad is open over it.
  const bool shown = on_ && !(pad && pad->activeInHierarchy());
  if (purse->activeSelf() != shown) purse->SetActive(shown);
}

void CashQuiz::OnDestroy() { obj.retract(this); }

void CashQuiz::store() { eng::Prefs().SetString(childMoney::kAtmSteps, skills::encode(record_)); }

void CashQuiz::paidOut(money::Amount amount) {
  if (obj) obj->paid_ = amount;
}

void CashQuiz::showPurse() { purseTxt->text = childMoney::text(childMoney::balances().purse); }

void CashQuiz::afterPayout() {
  auto* q = obj.get();
  if (!q || !q->on_) return;
  if (q->record_.task.step != 0 || q->paid_ <= 0) {
    q->showPurse();  // the money that came out is in it now
    return;
  }
  // Near amounts a child must tell apart by counting: about a fifth more and less.
  const money::Amount unit = childMoney::scaled(1);
  const money::Amount by = std::max(unit, (q->paid_ / 5 + unit / 2) / unit * unit);
  const money::Amount less = q->paid_ - by > 0 ? q->paid_ - by : q->paid_ + 2 * by;
  q->ask(Asking::howMuch, q->paid_, {q->paid_ + by, less});
}

void CashQuiz::askEnough() {
  // A price of the vending steps that takes counting: with small coins where the currency
  // has them, else up to 10.
  const auto& steps = ladder::of(childMoney::currency());
  const ladder::Step* from = nullptr;
  for (const char* name : {"makeMinor", "make10"})
    for (auto& s : steps)
      if (!from && s.name == name) from = &s;
  if (!from) return;
  const money::Amount unit = childMoney::scaled(1);
  std::vector<money::Amount> prices;
  for (auto p : from->prices())
    if (p > unit) prices.push_back(p);
  const money::Amount left = childMoney::leftToday();
  auto& engine = eng::Engine::current();
  while (!prices.empty()) {
    const auto at = static_cast<size_t>(engine.randomInt(0, static_cast<int>(prices.size())));
    const auto price = prices[at];
    const money::Amount enough = (price + unit - 1) / unit * unit;
    if (enough + 2 * unit <= left) {
      price_ = price;
      treat->GetComponent<eng::SpriteRenderer>()->picture =
          kTreats[engine.randomInt(0, static_cast<int>(std::size(kTreats)))];
      ask(Asking::enough, enough, {enough - unit, enough + 2 * unit});
      return;
    }
    prices.erase(prices.begin() + static_cast<long>(at));
  }
  // Too little left today for any of them: the child takes what they may, as usual.
}

void CashQuiz::ask(Asking what, money::Amount rightAmount, std::vector<money::Amount> wrong) {
  auto& engine = eng::Engine::current();
  asking_ = what;
  right_ = engine.randomInt(0, 3);
  const int first = engine.randomInt(0, 2);
  for (int i = 0, w = first; i < 3; ++i) {
    offered_[static_cast<size_t>(i)] =
        i == right_ ? rightAmount : wrong[static_cast<size_t>(w++ % 2)];
    amounts[static_cast<size_t>(i)]->SetActive(true);
    if (auto* label = amounts[static_cast<size_t>(i)]->findChild("label"))
      label->GetComponent<eng::TextLabel>()->text = childMoney::text(offered(i));
  }
  panel->SetActive(true);
  glow->SetActive(false);
  treat->SetActive(what == Asking::enough);
  if (what == Asking::howMuch) {
    next->SetActive(false);
    words->setMessage("cashQuiz.howMuch.ask");
  } else {
    words->setMessage("cashQuiz.enough.ask", VoicePlayer::moneyArgs("amount", price_));
  }
}

void CashQuiz::showHelp() {
  auto* target = amounts[static_cast<size_t>(right_)];
  if (record_.help >= skills::Help::glow) {
    glow->SetActive(true);
    glow->setPosition(target->position());
  }
  if (record_.help >= skills::Help::hand) hand->showCircle(target, false);
}

void CashQuiz::mistake(const std::string& id, const eng::TextArgs& args) {
  record_ = skills::after(record_, skills::Event::mistake, childMoney::today(), rules_);
  store();
  playCue(cue::refused);
  words->setMessage(id, args);
  showHelp();
}

void CashQuiz::pick(int i) {
  if (asking_ == Asking::nothing || i < 0 || i >= 3) return;
  const auto chosen = offered(i);
  if (i != right_) {
    if (asking_ == Asking::howMuch)
      mistake("cashQuiz.howMuch.again", {});
    else if (chosen < price_)
      mistake("cashQuiz.enough.tooLittle", VoicePlayer::moneyArgs("amount", chosen));
    else
      mistake("cashQuiz.enough.smaller", {});
    return;
  }
  record_ = skills::after(record_, skills::Event::solved, childMoney::today(), rules_);
  store();
  playCue(cue::celebration);
  glow->SetActive(false);
  const auto was = asking_;
  asking_ = Asking::nothing;
  if (was == Asking::howMuch) {
    showPurse();  // told after the child has counted, so the purse gives nothing away
    words->setMessage("cashQuiz.howMuch.right", VoicePlayer::moneyArgs("amount", chosen));
    for (auto* a : amounts) a->SetActive(false);
    next->SetActive(true);
  } else {
    // The child types the amount chosen, as at any withdrawal.
    panel->SetActive(false);
    hint->SetActive(true);
    if (auto* w = hint->findChild("hintWords"))
      w->GetComponent<eng::TextLabel>()->setMessage("cashQuiz.enough.right",
                                                    VoicePlayer::moneyArgs("amount", chosen));
  }
}

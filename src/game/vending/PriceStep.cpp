#include "game/vending/PriceStep.h"

#include <algorithm>

#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/vending/vendingController_t.h"

namespace {
constexpr eng::Vec3 kBelowSlot{2.32f, -1.81f, 0};
constexpr eng::Vec3 kInSlot{2.32f, -0.81f, 0};
constexpr double kCoinSeconds = 0.6;
constexpr float kTagAside = 0.45f;
}  // namespace

void PriceStep::Start() {
  const bool firstRoundDone =
      firstRoundKey.empty() || eng::Prefs().GetString(firstRoundKey) == "true";
  const auto& steps = ladder::of(childMoney::currency());
  // The steps this machine plays: paying an exact price, coin by coin, then with mixed coins.
  int playable = 0;
  for (auto& s : steps) {
    if (s.name != "count" && s.name.rfind("make", 0) != 0) break;
    ++playable;
  }
  on_ = childMoney::stepsOn() && firstRoundDone && playable > 0;
  for (auto* p : prices) p->gameObject().SetActive(on_);
  purseTxt->gameObject().SetActive(on_);
  words->gameObject().SetActive(on_);
  cashMachine->SetActive(false);
  coinGlow->SetActive(false);
  for (auto* c : coins) c->SetActive(false);
  if (!on_) return;
  obj.publish(this);
  for (auto* tag : tags) tag->setPosition(tag->position() - eng::Vec3{kTagAside, 0, 0});
  rules_ = {playable, eng::Prefs().GetInt("skillsHold", -1)};
  if (rules_.hold >= playable) rules_.hold = playable - 1;
  if (const std::string stored = eng::Prefs().GetString(kRecordKey);
      !stored.empty() && !skills::decode(stored, record_))
    eng::Engine::current().log().error(
        "money steps: the stored steps are damaged; the child "
        "starts again from the first step");
  beginTask();
}

void PriceStep::OnDestroy() { obj.retract(this); }

void PriceStep::Update() {
  if (!on_) {
    // A machine whose first round no progress key records keeps its own.
    if (!firstRoundKey.empty() && machine->nextButton->activeSelf() &&
        firstRoundKey.rfind("lvl", 0) != 0)
      eng::Prefs().SetString(firstRoundKey, "true");
    return;
  }
  // The keypad is free again once the treat has been taken.
  if (!machine->padStoper && machine->hider->activeSelf()) machine->hider->SetActive(false);
}

void PriceStep::store() { eng::Prefs().SetString(kRecordKey, skills::encode(record_)); }

void PriceStep::beginTask() {
  const long long today = childMoney::today();
  record_ = skills::begin(record_, today, rules_);
  store();
  step_ = ladder::of(childMoney::currency())[static_cast<size_t>(record_.task.step)];
  pieces_ = step_.pieces;
  std::sort(pieces_.begin(), pieces_.end());
  const auto all = step_.prices();
  auto& engine = eng::Engine::current();
  itemPrices_.clear();
  for (size_t i = 0; i < prices.size(); ++i) {
    itemPrices_.push_back(
        all[static_cast<size_t>(engine.randomInt(0, static_cast<int>(all.size())))]);
    prices[i]->text = childMoney::digits(itemPrices_.back());
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    coins[i]->SetActive(i < pieces_.size());
    if (i >= pieces_.size()) continue;
    if (auto* label = coins[i]->findChild("label"))
      label->GetComponent<eng::TextLabel>()->text = childMoney::digits(pieces_[i]);
  }
  code_.clear();
  coinGlow->SetActive(false);
  machine->moneyTxt->text = childMoney::digits(inSlot_);
  showPurse();
}

money::Amount PriceStep::price(const std::string& code) const {
  for (size_t i = 0; i < machine->items.size() && i < itemPrices_.size(); ++i)
    if (machine->items[i]->name() == code) return itemPrices_[i];
  return 0;
}

money::Amount PriceStep::purseLeft() const { return childMoney::balances().purse - inSlot_; }

void PriceStep::showPurse() {
  purseTxt->text = childMoney::digits(std::max<money::Amount>(0, purseLeft()));
  const auto cheapest = *std::min_element(itemPrices_.begin(), itemPrices_.end());
  const bool empty = purseLeft() + inSlot_ < cheapest;
  cashMachine->SetActive(empty);
  // Nothing to pay with: the way to the cash machine takes the coins' place.
  for (size_t i = 0; i < coins.size(); ++i) coins[i]->SetActive(!empty && i < pieces_.size());
  if (empty)
    say("vending.money.emptyPurse", 0);
  else if (code_.empty())
    say("vending.money.pickTreat", 0);
}

void PriceStep::say(const std::string& id, money::Amount amount) {
  words->setMessage(id, VoicePlayer::amountArgs("amount", childMoney::digits(amount), amount,
                                                childMoney::currencyData().code));
}

void PriceStep::codeChosen(const std::string& code) {
  const auto p = price(code);
  if (p == 0) return;  // a letter without its number yet
  code_ = code;
  say(inSlot_ == 0 ? "vending.money.price" : "vending.money.stillToPay",
      inSlot_ == 0 ? p : std::max<money::Amount>(0, p - inSlot_));
}

eng::GameObject* PriceStep::coinToUse() const {
  const auto due = price(code_) - inSlot_;
  for (size_t i = pieces_.size(); i-- > 0;)
    if (pieces_[i] <= due && pieces_[i] <= purseLeft() && i < coins.size()) return coins[i];
  return nullptr;
}

void PriceStep::showHelp() {
  auto* coin = coinToUse();
  const bool glow = record_.help >= skills::Help::glow && coin;
  coinGlow->SetActive(glow);
  if (glow) coinGlow->setPosition(coin->position());
  if (record_.help >= skills::Help::hand && coin) hand->showDrag(coin, slot);
}

void PriceStep::mistake(const std::string& id, money::Amount amount) {
  record_ = skills::after(record_, skills::Event::mistake, childMoney::today(), rules_);
  store();
  playCue(cue::refused);
  say(id, amount);
  showHelp();
}

void PriceStep::pay(int index) {
  if (index < 0 || index >= static_cast<int>(pieces_.size()) || machine->padStoper) return;
  const auto piece = pieces_[static_cast<size_t>(index)];
  if (purseLeft() < piece) {
    playCue(cue::refused);
    return;
  }
  inSlot_ += piece;
  showPurse();
  auto* coin = eng::Engine::current().Instantiate(machine->coin,
                                                  coins[static_cast<size_t>(index)]->position(), 0);
  eng::tween::move(coin, kBelowSlot, kCoinSeconds).onComplete([this, coin, piece] {
    eng::tween::move(coin, kInSlot, kCoinSeconds / 2).onComplete([this, coin, piece] {
      playCue(cue::coin);
      eng::Destroy(coin);
      machine->moneyTxt->text = childMoney::digits(inSlot_);
      if (code_.empty()) return;
      const auto p = price(code_);
      if (inSlot_ > p) {
        // Too much: the machine gives that coin back.
        inSlot_ -= piece;
        machine->moneyTxt->text = childMoney::digits(inSlot_);
        showPurse();
        mistake("vending.money.tooMuch", piece);
      } else if (inSlot_ == p) {
        coinGlow->SetActive(false);
        say("vending.money.paid", p);
      } else {
        say("vending.money.stillToPay", p - inSlot_);
        if (record_.help >= skills::Help::glow) showHelp();
      }
    });
  });
}

bool PriceStep::checkout(const std::string& code) {
  const auto p = price(code);
  if (p == 0) return false;
  code_ = code;
  if (inSlot_ < p) {
    mistake("vending.money.stillToPay", p - inSlot_);
    return false;
  }
  if (inSlot_ > p) {
    mistake("vending.money.tooMuch", inSlot_ - p);
    inSlot_ = 0;  // every coin back, to pay again
    machine->moneyTxt->text = childMoney::digits(0);
    showPurse();
    return false;
  }
  // One change, written before the treat drops: a kill after it has the treat paid once.
  if (!childMoney::ledger().record(money::Change::purchase, p, childMoney::today())) {
    playCue(cue::refused);
    return false;
  }
  inSlot_ = 0;
  record_ = skills::after(record_, skills::Event::solved, childMoney::today(), rules_);
  beginTask();
  return true;
}

void PriceStep::GoToCashMachine() {
  playCue(cue::click);
  eng::Engine::current().LoadScene("AtmLogin");
}

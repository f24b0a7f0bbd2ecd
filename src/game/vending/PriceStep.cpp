#include "game/vending/PriceStep.h"

#include <algorithm>
#include <limits>

#include "engine/collider.h"
#include "engine/currency.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/MoneyDrag.h"
#include "game/vending/vendingController_t.h"
#include "ui/money_piece.h"

namespace {
constexpr eng::Vec3 kInSlot{2.32f, -0.81f, 0};
constexpr double kCoinSeconds = 0.6;
constexpr float kTagAside = 0.45f;
// A coin of the purse while the purse pays nothing.
constexpr eng::Color kCoinOff{0.6f, 0.6f, 0.6f, 1};
// The coins of a handful of change, a little apart, within the handful's plate.
constexpr float kHandfulScale = 0.75f, kHandfulGap = 0.08f, kHandfulRoom = 3.5f;
}  // namespace

void PriceStep::Start() {
  const bool firstRoundDone =
      firstRoundKey.empty() || eng::Prefs().GetString(firstRoundKey) == "true";
  const auto& steps = ladder::of(childMoney::currency());
  // The steps this machine plays: paying an exact price, coin by coin, then with mixed coins,
  // then with a bigger coin and checking the change.
  int playable = 0;
  for (auto& s : steps) {
    if (s.name != "count" && s.name.rfind("make", 0) != 0 && s.name != "change") break;
    ++playable;
  }
  on_ = childMoney::stepsOn() && firstRoundDone && playable > 0;
  for (auto* p : prices) p->gameObject().SetActive(on_);
  purseTxt->gameObject().SetActive(on_);
  words->gameObject().SetActive(on_);
  cashMachine->SetActive(false);
  coinGlow->SetActive(false);
  for (auto* c : coins) c->SetActive(false);
  for (auto* h : handfuls) h->SetActive(false);
  if (!on_) return;
  obj.publish(this);
  for (auto* tag : tags) tag->setPosition(tag->position() - eng::Vec3{kTagAside, 0, 0});
  // Past the change comes saving up, in the jar on the vending menu; the machines go on
  // with change meanwhile.
  playable_ = playable;
  const bool saving = playable < static_cast<int>(steps.size()) &&
                      steps[static_cast<size_t>(playable)].name == "save";
  rules_ = {playable + (saving ? 1 : 0), eng::Prefs().GetInt(childMoney::kHoldSetting, -1)};
  if (rules_.hold >= rules_.steps) rules_.hold = rules_.steps - 1;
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
  // While a treat is served (it drops, waits in the tray, is shown off) the purse pays nothing:
  // neither it nor its coins are offered then, to a finger, the keys or the switches alike.
  const bool takes = !machine->padStoper;
  if (auto* b = purse->GetComponent<eng::Button>(); b && b->interactable != takes)
    b->interactable = takes;
  for (auto* coin : coins)
    if (auto* box = coin->GetComponent<eng::Collider2D>(); box && box->enabled() != takes) {
      box->setEnabled(takes);
      // Greyed as the purse is, so the coins do not look as if they could be taken.
      if (auto* look = coin->GetComponent<eng::SpriteRenderer>())
        look->color = takes ? eng::Color::white() : kCoinOff;
    }
}

void PriceStep::store() { eng::Prefs().SetString(kRecordKey, skills::encode(record_)); }

void PriceStep::beginTask() {
  const long long today = childMoney::today();
  record_ = skills::begin(record_, today, rules_);
  store();
  step_ = ladder::of(
      childMoney::currency())[static_cast<size_t>(std::min(record_.task.step, playable_ - 1))];
  pieces_ = changeStep() ? step_.pay : step_.pieces;
  std::sort(pieces_.begin(), pieces_.end());
  rightHandful_ = -1;
  changeChecked_ = false;
  for (auto* h : handfuls) h->SetActive(false);
  const auto all = step_.prices();
  auto& engine = eng::Engine::current();
  itemPrices_.clear();
  for (size_t i = 0; i < prices.size(); ++i) {
    itemPrices_.push_back(
        all[static_cast<size_t>(engine.randomInt(0, static_cast<int>(all.size())))]);
    prices[i]->text = childMoney::text(itemPrices_.back());
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    coins[i]->SetActive(i < pieces_.size());
    if (i >= pieces_.size()) continue;
    if (auto* label = coins[i]->findChild("label"))
      label->GetComponent<eng::TextLabel>()->text = childMoney::text(pieces_[i]);
  }
  code_.clear();
  coinGlow->SetActive(false);
  machine->moneyTxt->text = childMoney::text(inSlot_);
  showPurse();
}

money::Amount PriceStep::price(const std::string& code) const {
  for (size_t i = 0; i < machine->items.size() && i < itemPrices_.size(); ++i)
    if (machine->items[i]->name() == code) return itemPrices_[i];
  return 0;
}

money::Amount PriceStep::purseLeft() const { return childMoney::balances().purse - inSlot_; }

void PriceStep::showPurse() {
  purseTxt->text = childMoney::text(std::max<money::Amount>(0, purseLeft()));
  // In the change step the purse must hold the bigger coin the child pays with.
  const auto cheapest =
      changeStep() ? pieces_.front() : *std::min_element(itemPrices_.begin(), itemPrices_.end());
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
  words->setMessage(id, VoicePlayer::moneyArgs("amount", amount));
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
  if (due <= 0) return nullptr;
  // Paying for change, the smallest coin that covers what is due; else the largest that fits.
  if (changeStep())
    for (size_t i = 0; i < pieces_.size() && i < coins.size(); ++i)
      if (pieces_[i] >= due && pieces_[i] <= purseLeft()) return coins[i];
  for (size_t i = pieces_.size(); i-- > 0;)
    if (pieces_[i] <= due && pieces_[i] <= purseLeft() && i < coins.size()) return coins[i];
  return nullptr;
}

void PriceStep::showHelp() {
  if (rightHandful_ >= 0) {
    auto* right = handfuls[static_cast<size_t>(rightHandful_)];
    if (record_.help >= skills::Help::glow)
      right->GetComponent<eng::SpriteRenderer>()->color = ui::palette::yellow;
    if (record_.help >= skills::Help::hand)
      if (auto* drag = right->GetComponent<MoneyDrag>()) hand->showDrag(right, drag->place);
    return;
  }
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

bool PriceStep::pay(int index, eng::Vec3 from) {
  if (index < 0 || index >= static_cast<int>(pieces_.size()) || machine->padStoper ||
      rightHandful_ >= 0)
    return false;
  const auto piece = pieces_[static_cast<size_t>(index)];
  if (purseLeft() < piece) {
    playCue(cue::refused);
    return false;
  }
  inSlot_ += piece;
  showPurse();
  // Let go at the slot, the coin drops in from there.
  auto* coin = eng::Engine::current().Instantiate(machine->coin, from, 0);
  eng::tween::move(coin, kInSlot, kCoinSeconds / 2).onComplete([this, coin, piece] {
    playCue(cue::coin);
    eng::Destroy(coin);
    machine->moneyTxt->text = childMoney::text(inSlot_);
    if (code_.empty()) return;
    const auto p = price(code_);
    // A coin not needed is one too many; paying for change the last coin may go over.
    if (changeStep() ? inSlot_ - piece >= p : inSlot_ > p) {
      // Too much: the machine gives that coin back.
      inSlot_ -= piece;
      machine->moneyTxt->text = childMoney::text(inSlot_);
      showPurse();
      mistake("vending.money.tooMuch", piece);
    } else if (inSlot_ == p) {
      coinGlow->SetActive(false);
      say("vending.money.paid", p);
    } else if (inSlot_ > p) {
      coinGlow->SetActive(false);
      say("vending.money.forChange", inSlot_);
    } else {
      say("vending.money.stillToPay", p - inSlot_);
      if (record_.help >= skills::Help::glow) showHelp();
    }
  });
  return true;
}

bool PriceStep::checkout(const std::string& code) {
  if (changeChecked_) {
    // The right change was picked: the treat comes, and the words stay on the change.
    const auto change = change_;
    beginTask();
    say("vending.money.rightChange", change);
    return true;
  }
  if (rightHandful_ >= 0) {
    say("vending.money.whichChange", 0);
    return false;
  }
  const auto p = price(code);
  if (p == 0) return false;
  code_ = code;
  if (inSlot_ < p) {
    mistake("vending.money.stillToPay", p - inSlot_);
    return false;
  }
  if (inSlot_ > p && !changeStep()) {
    mistake("vending.money.tooMuch", inSlot_ - p);
    inSlot_ = 0;  // every coin back, to pay again
    machine->moneyTxt->text = childMoney::text(0);
    showPurse();
    return false;
  }
  // One change, written before the treat drops: a kill after it has the treat paid once.
  if (!childMoney::ledger().record(money::Change::purchase, p, childMoney::today())) {
    playCue(cue::refused);
    return false;
  }
  const auto change = inSlot_ - p;
  inSlot_ = 0;
  machine->moneyTxt->text = childMoney::text(0);
  if (change > 0) {
    offerChange(change);
    return false;
  }
  record_ = skills::after(record_, skills::Event::solved, childMoney::today(), rules_);
  beginTask();
  return true;
}

std::vector<money::Amount> PriceStep::coinsFor(money::Amount amount,
                                               const std::vector<money::Amount>& pieces) {
  // Not coin by coin from the largest: with 10, 25 and 50 and no 5 that finds no 30, though
  // three 10s make it. The fewest for every amount up to it, then back down.
  constexpr money::Amount kMost = 1000000;
  if (amount <= 0 || amount > kMost) return {};
  const auto n = static_cast<size_t>(amount);
  constexpr int kNone = std::numeric_limits<int>::max();
  std::vector<int> fewest(n + 1, kNone);
  std::vector<money::Amount> last(n + 1, 0);
  fewest[0] = 0;
  for (size_t a = 1; a <= n; ++a)
    for (auto p : pieces) {
      const auto from = static_cast<size_t>(p);
      if (p > 0 && from <= a && fewest[a - from] != kNone && fewest[a - from] + 1 < fewest[a]) {
        fewest[a] = fewest[a - from] + 1;
        last[a] = p;
      }
    }
  if (fewest[n] == kNone) return {};
  std::vector<money::Amount> out;
  for (size_t a = n; a > 0; a -= static_cast<size_t>(last[a])) out.push_back(last[a]);
  std::sort(out.rbegin(), out.rend());
  return out;
}

void PriceStep::offerChange(money::Amount change) {
  change_ = change;
  const auto fits = [](const std::vector<money::Amount>& c) {
    return !c.empty() && static_cast<int>(c.size()) <= kHandfulPieces;
  };
  // Two handfuls that are near the change but not it: a coin of the smallest kind more or less.
  const auto by = *std::min_element(step_.pieces.begin(), step_.pieces.end());
  std::vector<std::vector<money::Amount>> offered{coinsFor(change, step_.pieces)};
  for (money::Amount near : {change + by, change - by, change + 2 * by, change - 2 * by,
                             change + 3 * by, change + 4 * by, change + 5 * by}) {
    if (offered.size() == 3) break;
    auto c = coinsFor(near, step_.pieces);
    if (near > 0 && fits(c)) offered.push_back(std::move(c));
  }
  if (!fits(offered[0]) || offered.size() < 3) {
    // Coins that cannot make this change (the step's data is wrong): the change goes into
    // the purse unchecked, and the treat comes.
    eng::Engine::current().log().error("money steps: no handfuls for a change of " +
                                       std::to_string(change));
    record_ = skills::after(record_, skills::Event::solved, childMoney::today(), rules_);
    changeChecked_ = true;
    machine->Ok();
    return;
  }
  auto& engine = eng::Engine::current();
  rightHandful_ = engine.randomInt(0, 3);
  const int shift = engine.randomInt(1, 3);  // the wrong two in either order
  for (int i = 0; i < 3; ++i) {
    const int which = i == rightHandful_ ? 0 : ((i - rightHandful_ + 3) % 3 + shift) % 2 + 1;
    handfulCoins_[static_cast<size_t>(i)] = offered[static_cast<size_t>(which)];
    dressHandful(i, handfulCoins_[static_cast<size_t>(i)]);
  }
  for (auto* c : coins) c->SetActive(false);
  playCue(cue::coin);
  say("vending.money.whichChange", 0);
  if (record_.help >= skills::Help::glow) showHelp();
}

void PriceStep::dressHandful(int i, const std::vector<money::Amount>& values) {
  auto* h = handfuls[static_cast<size_t>(i)];
  h->SetActive(true);
  h->GetComponent<eng::SpriteRenderer>()->color = eng::Color::white();
  const auto& currency = childMoney::currencyData();
  float width = 0;
  std::vector<eng::Vec2> sizes;
  for (auto v : values) {
    const auto* piece = currency.piece(eng::MoneyPiece::Kind::coin, v);
    ui::MoneyPieceLook look{currency.code, false, v, piece ? piece->width : 20, 0};
    sizes.push_back(ui::moneySize(look, kHandfulScale));
    width += sizes.back().x + kHandfulGap;
  }
  // As big as the plate lets them be: a child counts them.
  if (width > kHandfulRoom) {
    for (auto& size : sizes) size = {size.x * kHandfulRoom / width, size.y * kHandfulRoom / width};
    width = kHandfulRoom;
  }
  float x = -width / 2;
  for (int k = 0; k < kHandfulPieces; ++k) {
    auto* o = h->findChild("piece" + std::to_string(k));
    const bool on = k < static_cast<int>(values.size());
    o->SetActive(on);
    if (!on) continue;
    const auto v = values[static_cast<size_t>(k)];
    const auto size = sizes[static_cast<size_t>(k)];
    auto* sprite = o->GetComponent<eng::SpriteRenderer>();
    sprite->picture = ui::moneyPicture({currency.code, false, v, 0, 0});
    sprite->size = size;
    o->setLocalPosition({x + size.x / 2 + kHandfulGap / 2, 0, 0});
    x += size.x + kHandfulGap;
    auto* label = o->findChild("value")->GetComponent<eng::TextLabel>();
    label->text = childMoney::text(v);
    label->box = {size.x * 0.66f, size.y * 0.4f};
  }
}

bool PriceStep::pickChange(int i) {
  if (rightHandful_ < 0 || i < 0 || i >= static_cast<int>(handfuls.size())) return false;
  if (i != rightHandful_) {
    mistake("vending.money.wrongChange", 0);
    return false;
  }
  record_ = skills::after(record_, skills::Event::solved, childMoney::today(), rules_);
  store();
  playCue(cue::coin);
  for (auto* h : handfuls) h->SetActive(false);
  rightHandful_ = -1;
  changeChecked_ = true;
  say("vending.money.rightChange", change_);
  machine->Ok();
  return true;
}

void PriceStep::GoToCashMachine() {
  playCue(cue::click);
  eng::Engine::current().LoadScene("AtmLogin");
}

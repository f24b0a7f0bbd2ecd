#include "game/vending/vendingController_t.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/vending/ObjectTap.h"
#include "game/vending/PriceStep.h"

namespace {
// The coin's path: from the purse to just below the slot, then up into it.
constexpr eng::Vec3 kCoinStart{-2.46f, 3.67f, 0};
constexpr eng::Vec3 kBelowSlot{2.32f, -1.81f, 0};
constexpr eng::Vec3 kInSlot{2.32f, -0.81f, 0};
// A dropped product falls to the bottom of the window, then lies in the tray.
constexpr float kFallY = -2.3f;
constexpr eng::Vec3 kTray{-0.56f, -2.94f, 0};
constexpr int kDispensedOrder = 2;
// The product in the tray shows at half size; its touch area stays finger-sized.
constexpr float kMinTapSize = 1.7f;
}  // namespace

void vendingController_t::Start() {
  obj.publish(this);
  gameObject().engine().camera().setAspect(0.6666667f);
}

void vendingController_t::OnDestroy() { obj.retract(this); }

void vendingController_t::choose(const std::vector<eng::GameObject*>& row, eng::Button* pressed) {
  enableAll(row);
  if (pressed) pressed->interactable = false;
}

void vendingController_t::enableAll(const std::vector<eng::GameObject*>& row) {
  for (auto* o : row)
    if (auto* b = o->GetComponent<eng::Button>()) b->interactable = true;
}

void vendingController_t::Press(eng::Button* val) {
  const std::string name = val ? val->gameObject().name() : std::string();
  eng::Debug(name);
  playCue(cue::click);
  auto* money = moneyStep();
  if (!money && moenyCount < 1) return;  // without a coin the letters only click
  orderName = name;
  choose(charButtons, val);
  if (money) money->codeChosen(orderName + orderNumber);
}

void vendingController_t::PressInt(eng::Button* val) {
  playCue(cue::click);
  auto* money = moneyStep();
  if (!money && moenyCount < 1) return;
  orderNumber = val ? val->gameObject().name() : std::string();
  choose(intButtons, val);
  if (money) money->codeChosen(orderName + orderNumber);
}

void vendingController_t::Ok() {
  playCue(cue::click);
  arrangedName = orderName + orderNumber;
  eng::Debug(arrangedName);
  if (auto* money = moneyStep()) {
    // Paid exactly or not at all: the choice stays while the child pays the rest.
    if (padStoper || !money->checkout(arrangedName)) return;
    moenyCount = 1;
  }
  enableAll(intButtons);
  enableAll(charButtons);
  bool found = false;
  for (auto* product : items)
    if (product->name() == arrangedName) dispense(product), found = true;
  if (!found) {
    // Not a wrong machine, a step not yet done: a soft "not quite", and what to do.
    playCue(cue::refused);
    if (VoicePlayer::instance)
      VoicePlayer::instance->say(moenyCount < 1 ? "vending.insertCoin" : "vending.pickCode");
  }
  orderName.clear();
  orderNumber.clear();
  arrangedName.clear();
}

void vendingController_t::dispense(const eng::GameObject* product) {
  padStoper = true;
  hider->SetActive(true);
  auto& engine = gameObject().engine();
  // The copy drops; the product on the shelf stays on show.
  auto* copy = engine.Instantiate(product, product->position(), product->rotationZ());
  tempObj = copy;
  if (auto* s = copy->GetComponent<eng::SpriteRenderer>()) s->order = kDispensedOrder;
  eng::tween::moveY(copy, kFallY, 1.0).onComplete([this, copy] {
    copy->setPosition(kTray);
    playCue(cue::productDrop);
    eng::tween::scale(copy, 0.5f, 1.0).onComplete([this, copy] {
      --moenyCount;
      showMoney();
      auto* collider = copy->AddComponent<eng::Collider2D>();
      if (auto* s = copy->GetComponent<eng::SpriteRenderer>())
        collider->size = {std::max(s->size.x, kMinTapSize), std::max(s->size.y, kMinTapSize)};
      copy->AddComponent<ObjectTap>();
    });
  });
}

PriceStep* vendingController_t::moneyStep() {
  auto* m = PriceStep::obj.get();
  return m && m->on() ? m : nullptr;
}

void vendingController_t::Coin() {
  if (auto* money = moneyStep()) {
    // A tap on the purse drops its smallest coin in.
    money->pay(0, kCoinStart);
    return;
  }
  if (!generateCoin) return;  // one coin at a time, none while a product waits in the tray
  generateCoin = false;
  auto* flying = gameObject().engine().Instantiate(coin, kCoinStart, coin->rotationZ());
  eng::tween::move(flying, kBelowSlot, 1.0).onComplete([this, flying] {
    eng::tween::move(flying, kInSlot, 0.5).onComplete([this, flying] {
      playCue(cue::coin);  // the clink of the coin going in
      eng::tween::scale(flying, 0.0f, 1.0).onComplete([this, flying] {
        playCue(cue::keyBeep);
        ++moenyCount;
        showMoney();
        eng::Destroy(flying);
        if (!padStoper) hider->SetActive(false);
      });
    });
  });
}

void vendingController_t::showMoney() {
  auto* money = moneyStep();
  // One coin buys one treat: the counter is the coins in the machine, as money.
  const auto& currency = eng::CurrentCurrency();
  const auto* coin = currency.vendingCoin();
  moneyTxt->text = money ? childMoney::text(money->inSlot())
                         : eng::MoneyText(moenyCount * (coin ? coin->value : currency.unit()));
}

void vendingController_t::showNextButton() {
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
  screenFader->SetActive(true);
  nextButton->SetActive(true);
}

void vendingController_t::showFinalButtons() {
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
  screenFader->SetActive(true);
  FinalButtons->SetActive(true);
}

void vendingController_t::nextScene() {
  const std::string scene = eng::ActiveSceneName();
  if (scene == "Chocolate") eng::Prefs().SetString("lvl9", "true");
  if (scene == "CupCake") eng::Prefs().SetString("lvl10", "true");
  gameObject().engine().LoadScene("VendingMenu");
}

void vendingController_t::mainMenu() { gameObject().engine().LoadScene("MainMenu"); }

void vendingController_t::Restart() { gameObject().engine().LoadScene("Selection"); }

#include "scenes/vending_money_kit.h"

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/shell/MoneyDrag.h"
#include "game/vending/PriceStep.h"
#include "game/vending/vendingController_t.h"
#include "scenes/purse_kit.h"
#include "scenes/scene_kit.h"
#include "ui/money_piece.h"

namespace scenes {

namespace {
using namespace kit;

// In the world layer with the purse, under the dimmer (see the machine's own orders).
constexpr int kPriceOrder = 5;
constexpr int kPurseTextOrder = 7;
constexpr int kCoinGlowOrder = 6;
constexpr int kCoinOrder = 7;
constexpr float kPriceRight = 0.5f, kTagBelow = 0.8f;
constexpr Vec2 kCoinSize{0.9f, 0.9f};
constexpr float kCoinRowY = -4.05f, kCoinRowLeft = -1.8f, kCoinGap = 1.05f;
constexpr int kMostCoins = 5;
constexpr Vec2 kWordsRoom{3.7f, 0.95f};
constexpr int kHandfulOrder = 13;  // over the dimmed machine, under the keys' cover
constexpr float kHandfulX = -0.96f, kHandfulTopY = 2.1f, kHandfulGap = 1.65f;
constexpr Vec2 kHandfulSize{3.8f, 1.5f};

const char* firstRoundKey(const std::string& scene) {
  if (scene == "Chocolate") return "lvl9";
  if (scene == "CupCake") return "lvl10";
  return "lvlFood";
}
}  // namespace

void buildPriceStep(eng::Scene& s, vendingController_t* machine) {
  auto* step = machine->gameObject().AddComponent<PriceStep>();
  step->machine = machine;
  step->firstRoundKey = firstRoundKey(s.name());
  // Each price on the shelf's lip beside the treat's code.
  for (auto* item : machine->items) {
    const Vec3 at = item->position();
    auto* price = text(s, "price" + item->name(), "", {at.x + kPriceRight, at.y - kTagBelow, 0},
                       0.38f, palette::yellow, kPriceOrder);
    price->GetComponent<eng::TextLabel>()->bold = true;
    step->prices.push_back(price->GetComponent<eng::TextLabel>());
    for (auto* root : s.roots())
      if (root->name() == "tag" + item->name()) step->tags.push_back(root);
  }
  // The purse the coins come from, and where the change goes.
  eng::GameObject* purseButton = nullptr;
  for (auto* root : s.roots())
    if (root->name() == "coinButton") purseButton = root;
  // What it holds is written on it, as the button's own words.
  step->purseTxt = purseAmount(s, "purseTxt", {0, 0, 0}, kPurseTextOrder, purseButton);
  step->purse = purseButton;
  // On the machine's own display, above the tray.
  step->words = text(s, "moneyWords", "", {-0.56f, -2.86f, 0}, kReadableText, palette::yellow,
                     kPriceOrder, nullptr, kWordsRoom.x)
                    ->GetComponent<eng::TextLabel>();
  step->words->bold = true;
  step->words->box = kWordsRoom;
  step->coinGlow =
      sprite(s, "coinGlow", "vend_glow.svg", {0, kCoinRowY, 0}, {1.3f, 1.3f}, kCoinGlowOrder);
  // Where the coins go: the machine's coin slot. Nothing of its own is drawn there, but it has
  // the slot's size, so that the focus ring shows it to the keys and switches.
  auto* slot = step->slot =
      sprite(s, "coinSlot", "vend_glow.svg", {2.32f, -0.81f, 0}, {0.95f, 0.95f}, kPriceOrder);
  slot->GetComponent<eng::SpriteRenderer>()->color = eng::Color{1, 1, 1, 0};
  for (int i = 0; i < kMostCoins; ++i) {
    auto* coin = sprite(s, "purseCoin" + std::to_string(i), "coin.svg",
                        {kCoinRowLeft + kCoinGap * i, kCoinRowY, 0}, kCoinSize, kCoinOrder);
    coin->setLayer(eng::Layer::UI);
    screenText(s, "label", "0", {0, 0, 0}, 0.38f, palette::navy, kCoinOrder + 1, coin,
               kCoinSize.x * 0.92f);
    auto* drag = coin->AddComponent<MoneyDrag>();
    drag->place = slot;
    drag->dropped = [step, i](eng::Vec3 at) { return step->pay(i, at); };
    step->coins.push_back(coin);
  }
  step->cashMachine = button(
      s, "cashMachineButton", "btn_primary.svg", {0.05f, kCoinRowY, 0}, {3.6f, 0.95f}, kCoinOrder,
      [step] { step->GoToCashMachine(); }, Msg{"vending.money.toCashMachine"}, 0.4f);
  // The handfuls of change, over the machine's window: each a plate with room for its coins,
  // dressed with the right coins when the change drops.
  const auto* smallest = eng::CurrentCurrency().smallestCoin();
  const ui::MoneyPieceLook look{eng::CurrentCurrency().code, false, smallest ? smallest->value : 1,
                                smallest ? smallest->width : 20, 0};
  // The right one goes into the purse.
  for (int i = 0; i < 3; ++i) {
    auto* h = sprite(s, "handful" + std::to_string(i), "panel.svg",
                     {kHandfulX, kHandfulTopY - kHandfulGap * i, 0}, kHandfulSize, kHandfulOrder);
    h->setLayer(eng::Layer::UI);
    auto* drag = h->AddComponent<MoneyDrag>();
    drag->place = purseButton;
    drag->heldScale = 0.45f;
    drag->dropped = [step, i](eng::Vec3) { return step->pickChange(i); };
    for (int k = 0; k < PriceStep::kHandfulPieces; ++k)
      ui::moneyPiece(s, "piece" + std::to_string(k), look, "", {0, 0, 0}, kHandfulOrder + 1, h);
    step->handfuls.push_back(h);
  }
  step->hand = hintHand(s);
}

}  // namespace scenes

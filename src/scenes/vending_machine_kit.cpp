#include "scenes/vending_machine_kit.h"

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/vending/CoinHint.h"
#include "game/vending/PickedKey.h"
#include "game/vending/VendingSteps.h"
#include "game/vending/vendingController_t.h"
#include "scenes/scene_kit.h"
#include "scenes/vending_money_kit.h"
#include "ui/money_piece.h"

namespace scenes {

namespace {
using namespace kit;

// Layout of the machine, in world units. The window with its shelves fills the left of the
// machine, the keypad, the coin count and the coin slot the right.
constexpr float kColumnX[2] = {-1.96f, 0.11f};
constexpr float kRowY[3] = {2.2f, 0.55f, -1.1f};
// Products are drawn at the size they are presented at (scale 1) and stand on the shelves at
// kShelfScale, so the presented product is the big one and the one in the tray (scale 0.5)
// stays large enough to see and touch.
constexpr Vec2 kProductSize{2.2f, 1.95f};
constexpr float kShelfScale = 0.6f;
constexpr float kTagBelow = 0.8f;  // the code on the shelf lip, below the product's centre
constexpr float kKeyColumnX[2] = {1.62f, 2.67f};
constexpr float kKeyRowY[3] = {1.95f, 0.9f, -0.15f};
constexpr Vec2 kKey{0.9f, 0.9f};           // a small finger's size, 0.15 apart
constexpr Vec2 kPickedRing{1.02f, 1.02f};  // just round the key, clear of its neighbours
const char* const kLetters[3] = {"A", "B", "C"};
const char* const kNumbers[2] = {"1", "2"};

// Sorting orders inside the world layer: the machine, the products on the shelves (1), a
// dropping product (2, set by the controller), the glass and the shelf tags, then the dimmer,
// the glow and the presented product (11, set by ObjectTap), and the travelling coin on top.
// The purse and the coin count sit in the world under the dimmer too, so that nothing but the
// presented product (and later the next button) stays bright.
constexpr int kMachineOrder = -10;
constexpr int kShelfProductOrder = 1;
constexpr int kGlassOrder = 3;
constexpr int kTagOrder = 4;
constexpr int kPurseOrder = 6;
constexpr int kDimmerOrder = 8;
constexpr int kGlowOrder = 10;
constexpr int kCoinOrder = 12;
constexpr float kCoinAcross = 0.9f;
// Screen layer: the keys, their labels (21) and the ring round a picked key.
constexpr int kKeyOrder = 20;
constexpr int kPickedOrder = 22;
constexpr int kCoverOrder = 30;
constexpr int kEndButtonOrder = 40;

GameObject* key(Scene& s, const std::string& name, const char* picture, Vec3 pos,
                std::function<void(eng::Button*)> act, Color labelColour) {
  auto* k =
      button(s, name, picture, pos, kKey, kKeyOrder, nullptr, name, 0.5f, nullptr, labelColour);
  auto* b = k->GetComponent<eng::Button>();
  b->onClick = [act, b] { act(b); };
  k->findChild("label")->GetComponent<eng::TextLabel>()->bold = true;
  // The controller turns the picked key off; it should look chosen, not broken.
  b->greyWhenOff = false;
  auto* ring = sprite(s, "picked", "vend_key_picked.svg", {0, 0, 0}, kPickedRing, kPickedOrder, k);
  ring->setLayer(eng::Layer::UI);
  ring->SetActive(false);
  k->AddComponent<PickedKey>()->ring = ring;
  return k;
}
}  // namespace

void buildVendingMachine(eng::Scene& s, const VendingMachineLook& look) {
  cuePlayer(s);
  background(s, look.background);
  auto* controller = s.create("controller");
  auto* c = controller->AddComponent<vendingController_t>();

  sprite(s, "machine", look.body, {0, 0.1f, 0}, {6.5f, 9.4f}, kMachineOrder);
  // The words end left of the speaker, which sits on the sign's right end as on every screen.
  auto* sign = text(s, "title", Msg{look.title}, {0.62f, 3.75f, 0}, 0.56f,
                    Color::hex(look.signColour), kTagOrder);
  sign->GetComponent<eng::TextLabel>()->box = {3.0f, 0};
  sign->GetComponent<eng::TextLabel>()->bold = true;

  for (size_t i = 0; i < look.products.size() && i < 6; ++i) {
    const auto& p = look.products[i];
    const Vec3 at{kColumnX[i % 2], kRowY[i / 2], 0};
    auto* product = sprite(s, p.code, p.picture, at, kProductSize, kShelfProductOrder);
    product->setLocalScale({kShelfScale, kShelfScale, 1});
    c->items.push_back(product);
    auto* tag = text(s, std::string("tag") + p.code, p.code, {at.x, at.y - kTagBelow, 0}, 0.38f,
                     palette::white, kTagOrder);
    tag->GetComponent<eng::TextLabel>()->bold = true;
  }
  sprite(s, "glass", "vend_glass.svg", {-0.985f, 0.475f, 0}, {4.03f, 5.05f}, kGlassOrder);

  // What to do next, on the floor below the machine, between its feet.
  auto* steps = controller->AddComponent<VendingSteps>();
  steps->machine = c;
  auto step = [&](const char* name, const char* id) {
    auto* o = screenText(s, name, Msg{id}, {-0.1f, -4.7f, 0}, kReadableText, palette::navy,
                         kTagOrder, nullptr, 4.0f, true);
    // Two lines where a language needs them, a little smaller, above the screen's foot.
    o->GetComponent<eng::TextLabel>()->box = {4.0f, 0.56f};
    o->SetActive(false);
    return o;
  };
  steps->insertCoin = step("insertCoin", "vending.insertCoin");
  steps->pickCode = step("pickCode", "vending.pickCode");
  steps->takeTreat = step("takeTreat", "vending.takeTreat");

  // The money in the machine on the little screen above the keypad, beside the coin it takes.
  const auto& currency = eng::CurrentCurrency();
  const eng::MoneyPiece* real = currency.vendingCoin();
  const ui::MoneyPieceLook coinLook{currency.code, false, real ? real->value : 0,
                                    real ? real->width : 0, real ? real->height : 0};
  const std::string coinPicture = real ? ui::moneyPicture(coinLook) : "coin.svg";
  sprite(s, "coinIcon", coinPicture, {1.82f, 2.73f, 0}, {0.5f, 0.5f}, kTagOrder);
  auto* money =
      text(s, "moneyTxt", eng::MoneyText(0), {2.62f, 2.73f, 0}, 0.5f, palette::yellow, kPurseOrder);
  money->GetComponent<eng::TextLabel>()->box = {1.35f, 0.55f};
  money->GetComponent<eng::TextLabel>()->bold = true;
  c->moneyTxt = money->GetComponent<eng::TextLabel>();

  for (int r = 0; r < 3; ++r)
    c->charButtons.push_back(key(
        s, kLetters[r], "vend_key_letter.svg", {kKeyColumnX[0], kKeyRowY[r], 0},
        [c](eng::Button* b) { c->Press(b); }, palette::navy));
  for (int r = 0; r < 2; ++r)
    c->intButtons.push_back(key(
        s, kNumbers[r], "vend_key_number.svg", {kKeyColumnX[1], kKeyRowY[r], 0},
        [c](eng::Button* b) { c->PressInt(b); }, palette::navy));
  auto* ok = button(
      s, "okButton", "vend_key_ok.svg", {kKeyColumnX[1], kKeyRowY[2], 0}, kKey, kKeyOrder,
      [c] { c->Ok(); }, "OK", 0.42f);
  ok->findChild("label")->GetComponent<eng::TextLabel>()->bold = true;

  // The cover over the keypad while an order is served; the keys are free before the first
  // coin so that a child who presses them early hears them click.
  auto* hider = panel(s, "hider", "vend_hider.svg", {2.145f, 0.9f, 0}, {2.15f, 3.2f}, kCoverOrder);
  // Half see-through, so that it marks the covered keys without outshining the presented
  // product or the next button while the rest of the machine is dimmed.
  auto* hiderCoin =
      sprite(s, "hiderCoin", coinPicture, {0, 0.1f, 0}, {0.7f, 0.7f}, kCoverOrder + 1, hider);
  hiderCoin->setLayer(eng::Layer::UI);
  hiderCoin->GetComponent<eng::SpriteRenderer>()->color = Color{1, 1, 1, 0.55f};
  hider->SetActive(false);
  c->hider = hider;

  // The purse the coins come from; the coin leaves it at (-2.46, 3.67).
  auto* purse = button(s, "coinButton", "vend_purse.svg", {-2.46f, 3.67f, 0}, {1.3f, 1.15f},
                       kPurseOrder, [c] { c->Coin(); });
  purse->setLayer(eng::Layer::World);
  // While the machine waits for a coin the purse pulses and an arrow beside it points at it.
  auto* hintArrow = sprite(s, "coinHintArrow", "arrow_down.svg", {-1.66f, 3.67f, 0}, {0.46f, 0.55f},
                           kPurseOrder + 1);
  hintArrow->setLocalRotationZ(-90);
  auto* hint = purse->AddComponent<CoinHint>();
  hint->machine = c;
  hint->arrow = hintArrow;
  // The coin a child drops in: a real coin of the family's money with its value on it, large
  // enough to read on its way to the slot.
  auto* coin =
      real ? ui::moneyPiece(s, "coin", coinLook, eng::MoneyText(real->value), {-2.46f, 3.67f, 0},
                            kCoinOrder, nullptr, kCoinAcross / ui::moneySize(coinLook).x)
           : sprite(s, "coin", "coin.svg", {-2.46f, 3.67f, 0}, {0.62f, 0.62f}, kCoinOrder);
  coin->SetActive(false);
  c->coin = coin;

  auto* fader = sprite(s, "screenFader", "vend_dim.svg", {0, 0, 0}, {6.8f, 10.2f}, kDimmerOrder);
  fader->SetActive(false);
  c->screenFader = fader;
  c->glow =
      sprite(s, "glow", "vend_glow.svg", vendingController_t::kGlowPark, {4.4f, 4.4f}, kGlowOrder);
  hitBurst(s, {0, 0.6f, 0});

  auto* next =
      button(s, "nextButton", "btn_next.svg", {0, -4.2f, 0}, {2.9f, 1.05f}, kEndButtonOrder,
             thenBreak([c] { c->nextScene(); }), Msg{"common.next"}, 0.5f);
  next->findChild("label")->GetComponent<eng::TextLabel>()->bold = true;
  next->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  next->SetActive(false);
  c->nextButton = next;
  // Back to the choice of machines at any moment; after the last treat it counts as done.
  wayBack(s, "VendingMenu", [c] {
    if (c->nextButton->activeSelf()) c->nextScene();
  });

  // The end-button group; nothing in the game shows it, but the scene holds it whole.
  auto* finals = s.create("FinalButtons", nullptr, {0, -4.2f, 0});
  finals->setLayer(eng::Layer::UI);
  button(
      s, "homeButton", "btn_home.svg", {-1.6f, 0, 0}, {1.0f, 1.0f}, kEndButtonOrder,
      [c] { c->mainMenu(); }, "", kReadableText, finals);
  button(
      s, "restartButton", "btn_next.svg", {0, 0, 0}, {1.6f, 1.0f}, kEndButtonOrder,
      [c] { c->Restart(); }, Msg{"vending.again"}, 0.4f, finals);
  button(
      s, "rateButton", "star.svg", {1.6f, 0, 0}, {1.0f, 1.0f}, kEndButtonOrder, [c] { c->Rate(); },
      "", kReadableText, finals);
  finals->SetActive(false);
  c->FinalButtons = finals;
  buildPriceStep(s, c);
}

}  // namespace scenes

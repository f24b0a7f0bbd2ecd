#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/services/fastCashController_t.h"
#include "scenes/purse_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "ui/money_piece.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {

// An amount button is the piece it brings where one note or coin of the currency makes it;
// else (£50 is two £20 and a £10, pocket money's €5 two €2 and a €1) a pretend note of the
// game's own, with the amount on it.
GameObject* amountButton(Scene& s, fastCashController_t* c, int amount, Vec3 at, GameObject* pad) {
  const auto& money = eng::CurrentCurrency();
  const auto plan = payout::plan(money, money.gameAmount(amount));
  std::string picture = "note_" + std::to_string(amount) + ".svg";
  Vec2 size{2.4f, 1.2f};
  // A coin is drawn as big as a note is high, so a finger hits it as easily.
  constexpr float kCoinAcross = 1.2f;
  if (plan.pieces.size() == 1) {
    const auto& p = plan.pieces[0];
    const ui::MoneyPieceLook look{money.code, p.isNote(), p.value, p.width, p.height};
    picture = ui::moneyPicture(look);
    const Vec2 real = ui::moneySize(look);
    size = p.isNote() ? Vec2{2.4f, 2.4f * real.y / real.x} : Vec2{kCoinAcross, kCoinAcross};
  }
  const std::string digits = std::to_string(amount * money.scale);
  // A message of the amount alone, so that the voice naming the focus says it as money.
  auto* b = button(
      s, "amount" + std::to_string(amount), picture, at, size, 6,
      [c, digits] { c->EnterPin(digits); },
      Msg{"fastCash.amount", VoicePlayer::moneyArgs("amount", money.gameAmount(amount))}, 0.55f,
      pad, palette::navy);
  auto* label = b->findChild("label")->GetComponent<eng::TextLabel>();
  label->bold = true;
  // A coin's value stays on its pale middle ("¥500").
  if (size.x == size.y) label->box = {size.x * 0.66f, size.y * 0.4f};
  return b;
}
}  // namespace

void buildFastCash(Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);

  auto* controllerObject = s.create("controller");
  auto* c = controllerObject->AddComponent<fastCashController_t>();

  auto* title = text(s, "title", Msg{"fastCash.title"}, {0, 4.05f, 0}, 0.55f, palette::white, 5);
  title->setLayer(Layer::UI);
  title->GetComponent<eng::TextLabel>()->bold = true;

  // The amount pad: one press takes out that amount at once. Each button is the note it
  // brings, so the child sees the colour and the number of the money they pick.
  auto* pad = s.create("padButton", nullptr, {0, 1.6f, 0});
  pad->setLayer(Layer::UI);
  text(s, "pick", Msg{"fastCash.pick"}, {0, 1.6f, 0}, 0.45f, palette::yellow, 6, pad)
      ->setLayer(Layer::UI);
  const Vec3 places[] = {{-1.4f, 0.7f, 0}, {1.4f, 0.7f, 0}, {-1.4f, -0.75f, 0}, {1.4f, -0.75f, 0}};
  const auto amounts = fastCashController_t::amounts();
  for (size_t i = 0; i < amounts.size() && i < std::size(places); ++i)
    amountButton(s, c, amounts[i], places[i], pad);

  // The transaction texts share the screen with the pad, which goes 0.2 s after a press.
  c->textLid = text(s, "textLid", Msg{"fastCash.getting"}, {0, 3.0f, 0}, 0.42f, palette::white, 6,
                    nullptr, 5.2f);
  c->textLid1 = text(s, "textLid1", Msg{"fastCash.take"}, {0, 3.0f, 0}, 0.42f, palette::yellow, 6,
                     nullptr, 5.2f);
  for (auto* t : {c->textLid, c->textLid1}) {
    t->setLayer(Layer::UI);
    t->SetActive(false);
  }
  auto* amount = text(s, "pinTxt", "", {0, 1.6f, 0}, 0.9f, palette::yellow, 6);
  amount->setLayer(Layer::UI);
  c->pinTxt = amount->GetComponent<eng::TextLabel>();

  // Backspace and cancel sit outside the pad: they only beep while the cash comes out, and go
  // with the slip.
  c->clearKey = button(
      s, "keyClear", "key_clear.svg", {-1.6f, -0.45f, 0}, {1.9f, 0.95f}, 6, [c] { c->clear(); },
      Msg{"key.clear"}, kReadableText, nullptr, palette::navy);
  wordBesideIcon(c->clearKey);
  c->cancelKey = button(
      s, "keyCancel", "key_cancel.svg", {1.6f, -0.45f, 0}, {1.9f, 0.95f}, 6, [c] { c->Cancel(); },
      Msg{"key.cancel"});
  wordBesideIcon(c->cancelKey);

  c->cashOut.makeTemplates(s, eng::CurrentCurrency(), fastCashController_t::kNoteWidth,
                           fastCashController_t::kOut);
  // The slot's lip is drawn over the notes so they seem to come out of it.
  sprite(s, "cashSlot", "cash_slot.svg", {0, -3.85f, 0}, {3.4f, 0.6f}, 0)->setLayer(Layer::UI);

  // The slip and the next button share the gap between the keys and the cash slot.
  auto* slip = sprite(s, "slip", "svc_slip.svg", {1.6f, -2.35f, 0}, {2.3f, 2.2f}, 8);
  text(s, "slipTitle", Msg{"common.receipt"}, {0, 0.6f, 0}, 0.38f, palette::navy, 9, slip)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;
  text(s, "slipLine", Msg{"fastCash.slip"}, {0, 0.0f, 0}, 0.36f, palette::navy, 9, slip);
  text(s, "slipThanks", Msg{"common.thankYou"}, {0, -0.5f, 0}, 0.36f, palette::paperTeal, 9, slip);
  slip->setLayer(Layer::UI);
  slip->SetActive(false);
  c->slip = slip;

  c->nextButton = button(s, "nextButton", "btn_next.svg", {-1.6f, -2.35f, 0}, {2.4f, 1.1f}, 8,
                         thenBreak([c] { c->nextScene(); }), Msg{"common.next"}, 0.45f);
  c->nextButton->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  c->nextButton->SetActive(false);
  wayBack(s, "AtmOptions", [c] {
    if (c->nextButton->activeSelf()) c->nextScene();
  });
  hitBurst(s, {1.6f, -2.35f, 0});
  // In the money steps the machine says under the keys how much it still pays today, or why
  // it will not pay an amount.
  c->hint = sprite(s, "hint", "wd_hint.svg", {0, -1.35f, 0}, {5.2f, 0.66f}, 6);
  c->hint->setLayer(Layer::UI);
  screenText(s, "hintWords", "", {0, 0, 0}, kReadableText, palette::navy, 7, c->hint, 5.0f)
      ->GetComponent<eng::TextLabel>()
      ->box = {5.0f, 0.62f};
  c->hint->SetActive(false);
  // Under Cancel and the words; the slip comes out over its place after the payout, and the
  // purse makes way.
  purseShown(s, {2.0f, -2.3f, 0}, 6, slip);
  c->padButton = pad;
}

}  // namespace scenes

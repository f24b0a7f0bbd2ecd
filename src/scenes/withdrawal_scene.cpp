#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/withdrawal/screwCollision.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "scenes/cash_quiz_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;
using eng::GameObject;
using eng::Layer;

// A notice or popup on the machine's screen: a panel with a picture on the left and words.
GameObject* notice(Scene& s, const std::string& name, const std::string& panelPicture, Vec3 pos,
                   Vec2 size, int order, const std::string& picture, Vec2 pictureSize,
                   const Msg& words, Color wordsColor) {
  auto* p = panel(s, name, panelPicture, pos, size, order);
  const float left = -size.x / 2 + 0.25f + pictureSize.x / 2;
  auto* pic = sprite(s, "picture", picture, {left, 0, 0}, pictureSize, order + 1, p);
  pic->setLayer(Layer::UI);
  const float textLeft = left + pictureSize.x / 2 + 0.2f, textRight = size.x / 2 - 0.2f;
  screenText(s, "words", words, {(textLeft + textRight) / 2, 0, 0}, kReadableText + 0.04f,
             wordsColor, order + 1, p, textRight - textLeft);
  p->SetActive(false);
  return p;
}

// The words of an out-of notice, beside its picture and clear of the speaker's corner: as many
// lines as the language needs, smaller rather than taller than the room above the popup.
void placeNoticeWords(GameObject* notice) {
  auto* words = notice->findChild("words");
  words->setLocalPosition({0.6f, 0.75f, 0});
  auto* t = words->GetComponent<eng::TextLabel>();
  t->maxWidth = 3.1f;
  t->box = {3.1f, 1.25f};
}

// The amounts the hint suggests, in the family's money and spoken as money: the first three
// steps and the most the machine pays.
eng::TextArgs tryAmounts() {
  const auto& money = eng::CurrentCurrency();
  const std::pair<const char*, long long> amounts[] = {
      {"first", 1},
      {"second", 2},
      {"third", 3},
      {"most", withDrawlController_t::kMaxAmount / withDrawlController_t::kStep}};
  eng::TextArgs args;
  for (const auto& [name, steps] : amounts) {
    const eng::Amount minor = money.gameAmount(steps * withDrawlController_t::kStep);
    for (auto& a : VoicePlayer::amountArgs(name, eng::MoneyText(minor), minor, money.code))
      args.push_back(std::move(a));
  }
  return args;
}
}  // namespace

// The withdrawal screen: a cash machine front with its screen, keypad and cash slot. Behind
// the keypad lie the service door of the cash box (four screws) and the door of the receipt
// printer; the keypad goes away while the child services the machine.
void buildWithDrawal(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "atmBody", "wd_body.svg", {0, 0, 0}, {6.4f, 9.8f}, 0);

  auto* controllerObj = s.create("controller");
  auto* c = controllerObj->AddComponent<withDrawlController_t>();

  // Screen: what to type and what was typed.
  sprite(s, "atmScreen", "atm_screen.svg", {0, 2.5f, 0}, {5.6f, 3.4f}, 2);
  c->text1 =
      screenText(s, "text1", Msg{"withdrawal.howMuch"}, {0, 3.7f, 0}, 0.5f, palette::white, 5);
  c->text1->GetComponent<eng::TextLabel>()->bold = true;
  c->text2 =
      screenText(s, "text2", Msg{"withdrawal.typeIt"}, {0, 3.13f, 0}, 0.4f, palette::white, 5);
  sprite(s, "amountBox", "wd_amount_box.svg", {0, 2.2f, 0}, {3.6f, 0.85f}, 3)->setLayer(Layer::UI);
  c->pinTxt = screenText(s, "pinTxt", "", {0, 2.2f, 0}, 0.6f, palette::navy, 6)
                  ->GetComponent<eng::TextLabel>();
  c->hint = sprite(s, "hint", "wd_hint.svg", {0, 1.24f, 0}, {5.2f, 0.66f}, 4);
  c->hint->setLayer(Layer::UI);
  // Amounts of many digits (yen, pesos) take two lines, a little smaller, inside the hint.
  screenText(s, "hintWords", Msg{"withdrawal.tryAmounts", tryAmounts()}, {0, 0, 0}, kReadableText,
             palette::navy, 5, c->hint, 5.0f)
      ->GetComponent<eng::TextLabel>()
      ->box = {5.0f, 0.62f};
  c->hint->SetActive(false);

  // Receipt printer: its compartment, the roll's place and the door that slides down.
  sprite(s, "receiptBox", "wd_receipt_box.svg", {-1.95f, -1.55f, 0}, {1.1f, 1.1f}, 5);
  auto* rollShadow =
      sprite(s, "rollShadow", "wd_roll_shadow.svg", {-1.95f, -1.45f, 0}, {0.9f, 0.75f}, 31);
  rollShadow->GetComponent<eng::SpriteRenderer>()->color = Color::clear();
  c->reciptDoor =
      sprite(s, "reciptDoor", "wd_receipt_door.svg", {-1.95f, -1.82f, 0}, {1.1f, 1.5f}, 35);

  // Cash box: its compartment, the bundle's place, the service door and its four screws.
  sprite(s, "cashBox", "wd_cash_box.svg", {0.1f, -2.3f, 0}, {2.5f, 1.3f}, 5);
  auto* cashShadow =
      sprite(s, "cashShadow", "wd_cash_shadow.svg", {0.1f, -2.32f, 0}, {1.3f, 0.8f}, 21);
  cashShadow->GetComponent<eng::SpriteRenderer>()->color = Color::clear();
  c->door = sprite(s, "door", "wd_door.svg", {0.1f, -1.8f, 0}, {2.6f, 2.2f}, 25);
  sprite(s, "doorHandle", "wd_door_handle.svg", {0.92f, 0, 0}, {0.26f, 0.9f}, 26, c->door);
  sprite(s, "doorSign", "wd_door_sign.svg", {0, 0.2f, 0}, {1.1f, 0.62f}, 26, c->door);
  sprite(s, "doorVent", "wd_door_vent.svg", {0, -0.45f, 0}, {1.3f, 0.36f}, 26, c->door);
  sprite(s, "doorKeyhole", "wd_door_keyhole.svg", {0.92f, -0.62f, 0}, {0.2f, 0.28f}, 26, c->door);
  const Vec3 holes[4] = {
      {-1.02f, 0.82f, 0}, {1.02f, 0.82f, 0}, {-1.02f, -0.82f, 0}, {1.02f, -0.82f, 0}};
  for (int i = 0; i < 4; ++i)
    sprite(s, "hole" + std::to_string(i), "wd_screw_hole.svg", holes[i], {0.34f, 0.34f}, 26,
           c->door);
  c->openScrew = "wd_screw_open.svg";
  c->closeScrew = "wd_screw_closed.svg";
  for (int i = 0; i < 4; ++i) {
    const Vec3 at = c->door->child(static_cast<size_t>(4 + i))->position();
    auto* screw = sprite(s, "screws" + std::to_string(i), c->closeScrew, at, {0.5f, 0.5f}, 27);
    auto* box = screw->AddComponent<eng::Collider3D>();
    box->size = {0.5f, 0.5f};
    box->isTrigger = true;
    screw->AddComponent<screwCollision>();
    c->screws[static_cast<size_t>(i)] = screw;
  }

  // The things the child brings in, waiting off to the right.
  c->cash = sprite(s, "cash", "wd_cash_bundle.svg", {4.4f, -1.81f, 0}, {1.3f, 0.8f}, 30);
  c->roll = sprite(s, "roll", "wd_roll.svg", {4.3f, -0.3f, 0}, {0.9f, 0.75f}, 40);
  c->screwDriver =
      sprite(s, "screwDriver", "wd_screwdriver.svg", {4.6f, -1.65f, 0}, {1.6f, 0.8f}, 45);
  auto* tip = s.create("driver", c->screwDriver, {-0.72f, 0, 0});
  // The tip reaches a screw within about 0.45 units of its middle: small hands are not precise.
  auto* tipBox = tip->AddComponent<eng::Collider3D>();
  tipBox->size = {0.4f, 0.4f};
  tipBox->isTrigger = true;  // a contact partner, not something to touch
  c->screwDriverTop =
      sprite(s, "screwDriverTop", "wd_screwdriver_top.svg", {-6.025f, -0.37f, 0}, {1.3f, 1.3f}, 46);
  auto* turn =
      sprite(s, "turnArrow", "wd_turn_arrow.svg", {0, 0, 0}, {1.9f, 1.9f}, 47, c->screwDriverTop);
  turn->GetComponent<eng::SpriteRenderer>()->flipX = true;  // counter-clockwise: loosening
  c->screwDriverTop->SetActive(false);

  // The keypad on top of the service area.
  auto pad = keypad(s, "padButton", {0, -1.75f, 0}, 10,
                    {.digit = [c](int d) { c->EnterPin(d); },
                     .clear = [c] { c->clear(); },
                     .cancel = [c] { c->Cancel(); },
                     .enter = [c] { c->Enter(); }});
  c->padButton = pad.panel;

  // Cash slot at the bottom: the notes slide out from under its bezel.
  c->cashOut.makeTemplates(s, eng::CurrentCurrency(), withDrawlController_t::kNoteWidth,
                           withDrawlController_t::kNoteOut);
  sprite(s, "cashSlot", "cash_slot.svg", {0, -4.15f, 0}, {2.6f, 0.5f}, 2)->setLayer(Layer::UI);
  c->closeLid = sprite(s, "closeLid", "wd_lid_closed.svg", {0, -4.15f, 0}, {2.3f, 0.18f}, 3);
  c->closeLid->setLayer(Layer::UI);
  c->textLid = sprite(s, "textLid", "wd_lid_open.svg", {0, -4.15f, 0}, {2.3f, 0.18f}, 3);
  c->textLid->setLayer(Layer::UI);
  screenText(s, "takeCash", Msg{"withdrawal.takeCash"}, {0, 0.55f, 0}, 0.42f, palette::navy, 8,
             c->textLid);
  c->textLid->SetActive(false);

  // Servicing notices and popups, on the screen so the service area stays free.
  c->outofCash = notice(s, "outofCash", "panel.svg", {0, 2.5f, 0}, {5.6f, 3.4f}, 20,
                        "wd_no_cash.svg", {1.5f, 1.2f}, Msg{"withdrawal.noCash"}, palette::navy);
  c->outofCash->findChild("picture")->setLocalPosition({-1.85f, 0.75f, 0});
  placeNoticeWords(c->outofCash);
  c->cashpopup =
      notice(s, "cashpopup", "panel_dark.svg", {0, 1.7f, 0}, {5.3f, 1.5f}, 22, "wd_screwdriver.svg",
             {1.0f, 0.5f}, Msg{"withdrawal.cashPopup"}, palette::white);
  c->outofRecepit =
      notice(s, "outofRecepit", "panel.svg", {0, 2.5f, 0}, {5.6f, 3.4f}, 20, "wd_no_paper.svg",
             {1.5f, 1.2f}, Msg{"withdrawal.noPaper"}, palette::navy);
  c->outofRecepit->findChild("picture")->setLocalPosition({-1.85f, 0.75f, 0});
  placeNoticeWords(c->outofRecepit);
  c->recepitPopup =
      notice(s, "recepitPopup", "panel_dark.svg", {0, 1.7f, 0}, {5.3f, 1.5f}, 22, "wd_roll.svg",
             {0.8f, 0.7f}, Msg{"withdrawal.paperPopup"}, palette::white);

  // The end: the receipt slip, the burst and the way on.
  c->slip = sprite(s, "slip", "slip.svg", {-1.95f, -2.75f, 0}, {1.6f, 2.4f}, 30);
  c->slip->setLayer(Layer::UI);
  screenText(s, "slipTitle", Msg{"withdrawal.slipTitle"}, {0, 0.6f, 0}, 0.4f, palette::navy, 31,
             c->slip)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;
  screenText(s, "slipWords", Msg{"common.thankYou"}, {0, -0.05f, 0}, kReadableText,
             palette::paperTeal, 31, c->slip, 1.4f);
  c->slip->SetActive(false);
  c->nextbutton = button(s, "nextbutton", "btn_next.svg", {2.15f, -3.4f, 0}, {1.9f, 0.95f}, 30,
                         thenBreak([c] { c->nextScene(); }), Msg{"common.next"}, 0.45f);
  pulseHint(s, c->nextbutton);  // pulses when it comes, as a hint that rests
  c->nextbutton->SetActive(false);
  wayBack(s, "AtmOptions", [c] { c->leaving(); });
  hitBurst(s, {0, -3.4f, 0});
  buildCashQuiz(s, c, hintHand(s));
}

}  // namespace scenes

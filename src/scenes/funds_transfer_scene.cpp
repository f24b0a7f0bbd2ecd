#include "game/card/pinchangerCollider_t.h"
#include "game/services/fundsController_t.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {
GameObject* uiText(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                   float size, eng::Color color, int order, GameObject* parent = nullptr,
                   bool bold = false) {
  auto* o = text(s, name, words, pos, size, color, order, parent, 5.8f);
  o->setLayer(Layer::UI);
  o->GetComponent<eng::TextLabel>()->bold = bold;
  return o;
}

// The entry fields stand right under the hint arrow's two places, so their middle is the
// arrow's x; they are a little slimmer than a button so that the keypad fits beneath them.
constexpr float kFieldX = 0.0f;
constexpr Vec2 kFieldSize{2.9f, 0.72f};
constexpr float kAccountY = -0.02f;
constexpr Vec2 kTransferTouch{2.9f, 0.9f};

// One entry row: its caption, its frame (which takes stray presses, so the transfer button
// beneath never gets them), and inside the frame the tap target with the typed digits.
struct Field {
  GameObject* caption;
  GameObject* frame;
  eng::TextLabel* shown;
};
Field entryField(Scene& s, const std::string& frameName, const std::string& captionName,
                 const std::string& caption, const std::string& targetName,
                 const std::string& shownName, float y) {
  Field f;
  f.caption = uiText(s, captionName, caption, {kFieldX - 2.2f, y, 0}, 0.38f, palette::white, 10,
                     nullptr, true);
  f.frame = panel(s, frameName, "atm_field.svg", {kFieldX, y, 0}, kFieldSize, 10);
  auto* target = sprite(s, targetName, "", {0, 0, 0}, kFieldSize, 12, f.frame);
  target->setLayer(Layer::UI);
  target->AddComponent<eng::Collider2D>()->size = kFieldSize;
  target->AddComponent<pinchangerCollider_t>();
  f.shown = uiText(s, shownName, "", {0, 0, 0}, 0.5f, palette::navy, 13, target, true)
                ->GetComponent<eng::TextLabel>();
  f.caption->SetActive(false);
  f.frame->SetActive(false);
  return f;
}
}  // namespace

void buildFundsTransfer(Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<fundsController_t>();

  uiText(s, "title", "Send Money", {0, 4.05f, 0}, 0.55f, palette::white, 5, nullptr, true);
  uiText(s, "subtitle", "Send money to a friend's bank account.", {0, 3.35f, 0}, 0.38f,
         palette::yellow, 5);
  sprite(s, "picture", "svc_transfer.svg", {0, 2.0f, 0}, {4.4f, 1.9f}, 5)->setLayer(Layer::UI);

  // The transfer button sits where the account field appears, under the arrow's first place;
  // the field's frame covers it while an entry is open.
  // Its touch area is taller than its picture, and the account field's frame blocks that
  // whole area, so the button never peeks out from under the field.
  auto* send = button(
      s, "transferButton", "btn_primary.svg", {kFieldX, kAccountY, 0}, kFieldSize, 6,
      [c] { c->MenueButton(); }, "Send money", 0.4f);
  send->GetComponent<eng::Button>()->size = kTransferTouch;

  auto* arrow = hintArrow(s, {0, 0.56f, 0});
  arrow->GetComponent<eng::SpriteRenderer>()->size = {0.55f, 0.45f};
  arrow->setLayer(Layer::UI);

  auto account =
      entryField(s, "accountField", "accountTxt", "Account", "newPin", "pinSterics", kAccountY);
  account.frame->GetComponent<eng::PointerBlocker>()->size = kTransferTouch;
  auto amount = entryField(s, "amountField", "amountTxt", "Amount", "RePin", "pinSterics2", -0.86f);
  c->accountField = account.frame;
  c->accountTxt = account.caption;
  c->pinSterics = account.shown;
  c->amountField = amount.frame;
  c->amountTxt = amount.caption;
  c->pinSterics2 = amount.shown;
  auto* digits = s.create("pinTxt");
  c->pinTxt = digits->AddComponent<eng::TextLabel>("", 0.4f);
  digits->SetActive(false);
  auto* digits2 = s.create("pinTxt2");
  c->pinTxt2 = digits2->AddComponent<eng::TextLabel>("", 0.4f);
  digits2->SetActive(false);

  c->hidden1 = doneMark(s, {kFieldX, kAccountY, 0});
  c->hidden2 = s.create("hidden2");
  c->hidden2->SetActive(false);

  // The processing message covers the transfer button while the money is on its way.
  c->hint = panel(s, "hint", "atm_bubble.svg", {0, -0.5f, 0}, {5.8f, 1.9f}, 14);
  uiText(s, "hintText", "Sending your money...", {0.3f, 0.35f, 0}, 0.45f, palette::navy, 15,
         c->hint, true);
  uiText(s, "hintWait", "Please wait", {0.3f, -0.35f, 0}, 0.38f, palette::blue, 15, c->hint);
  sprite(s, "hintPicture", "svc_hourglass.svg", {-2.2f, 0, 0}, {0.6f, 0.75f}, 15, c->hint)
      ->setLayer(Layer::UI);
  c->hint->SetActive(false);

  // Just below the amount field and just above the bottom of the screen, at a scale that
  // keeps every key a fingertip wide.
  auto pad = keypad(s, "padButton", {0, -3.09f, 0}, 30,
                    {.digit = [c](int d) { c->EnterPin(d); },
                     .clear = [c] { c->clear(); },
                     .cancel = [c] { c->Cancel(); },
                     .enter = [c] { c->Enter(); }});
  pad.panel->setLocalScale({0.87f, 0.87f, 1});
  pad.enter->GetComponent<eng::Button>()->interactable = false;
  pad.panel->SetActive(false);
  c->padButton = pad.panel;
  c->enterButton = pad.enter;
  c->ArrayOfPadButtons = pad.digits;

  auto* slip = sprite(s, "slip", "svc_slip.svg", {-1.5f, -3.0f, 0}, {2.6f, 2.7f}, 8);
  uiText(s, "slipTitle", "RECEIPT", {0, 0.75f, 0}, 0.38f, palette::navy, 9, slip, true);
  uiText(s, "slipLine", "Money sent", {0, 0.1f, 0}, 0.36f, palette::navy, 9, slip);
  uiText(s, "slipThanks", "Thank you!", {0, -0.55f, 0}, 0.36f, palette::paperTeal, 9, slip);
  slip->setLayer(Layer::UI);
  slip->SetActive(false);
  c->slip = slip;

  c->nextButton = button(
      s, "nextButton", "btn_next.svg", {1.5f, -3.0f, 0}, {2.4f, 1.1f}, 8, [c] { c->nextScene(); },
      "Next", 0.45f);
  c->nextButton->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  c->nextButton->SetActive(false);
  hitBurst(s, {-1.5f, -3.0f, 0})->setLayer(Layer::UI);  // the confetti flies over the slip
}

}  // namespace scenes

#include "game/card/pinchangerCollider_t.h"
#include "game/services/billController_t.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {
GameObject* uiText(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                   float size, eng::Color color, int order, GameObject* parent = nullptr,
                   bool bold = false) {
  auto* o = text(s, name, words, pos, size, color, order, parent, 6.0f);
  o->setLayer(Layer::UI);
  o->GetComponent<eng::TextLabel>()->bold = bold;
  return o;
}

struct BillLook {
  const char* kind;     // what the bill is for
  const char* picture;  // the bill as printed
  const char* tile;     // its button in the bill menu
  eng::Color title;     // the bill's name on its coloured top: whichever reads better there
};
const BillLook kLooks[] = {{"Water", "svc_bill_water.svg", "svc_tile_water.svg", palette::white},
                           {"Power", "svc_bill_power.svg", "svc_tile_power.svg", palette::navy},
                           {"Phone", "svc_bill_phone.svg", "svc_tile_phone.svg", palette::navy},
                           {"Toy shop", "svc_bill_toys.svg", "svc_tile_toys.svg", palette::white}};

// The entry fields stand right under the hint arrow's two places, so their middle is the
// arrow's x; they are a little slimmer than a button so that the keypad fits beneath them.
constexpr float kFieldX = -0.09f;
constexpr Vec2 kFieldSize{2.9f, 0.72f};

// One entry row: its caption, its frame (which takes stray presses), and inside the frame the
// tap target that opens the keypad, with the typed digits on it.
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

void buildBillsMenu(Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<billController_t>();

  // The bill menu.
  auto* menu = s.create("optionButttons");
  menu->setLayer(Layer::UI);
  uiText(s, "menuTitle", "Which bill will you pay?", {0, 4.1f, 0}, 0.45f, palette::white, 6, menu,
         true);
  const Vec3 tiles[] = {
      {-1.45f, 2.35f, 0}, {1.45f, 2.35f, 0}, {-1.45f, -0.15f, 0}, {1.45f, -0.15f, 0}};
  for (int i = 0; i < 4; ++i) {
    auto* b = button(
        s, "bill" + std::to_string(i), kLooks[i].tile, tiles[i], {2.7f, 2.3f}, 6,
        [c, i] { c->MenueButton(i); }, std::string(kLooks[i].kind) + " bill", 0.4f, menu,
        palette::navy);
    b->findChild("label")->setLocalPosition({0, -0.72f, 0});
  }
  c->optionButttons = menu;

  // The bills themselves: the child reads the account number and the amount off them.
  for (int i = 0; i < 4; ++i) {
    const auto& bill = billController_t::kBills[i];
    auto* picture = sprite(s, "arrayOfBill" + std::to_string(i), kLooks[i].picture, {0, 2.85f, 0},
                           {4.8f, 2.9f}, 5);
    picture->setLayer(Layer::UI);
    uiText(s, "billName", std::string(kLooks[i].kind) + " bill", {0.3f, 0.95f, 0}, 0.42f,
           kLooks[i].title, 6, picture, true);
    uiText(s, "billAccount", std::string("Account: ") + bill.account, {0.3f, 0.05f, 0}, 0.42f,
           palette::navy, 6, picture, true);
    uiText(s, "billAmount", std::string("Amount: ") + bill.amount, {0.3f, -0.75f, 0}, 0.42f,
           palette::navy, 6, picture, true);
    picture->SetActive(false);
    c->arrayOfBill.push_back(picture);
  }

  // The hint arrow points down at the account field, then at the amount field.
  auto* arrow = hintArrow(s, {-0.09f, 0.95f, 0});
  arrow->GetComponent<eng::SpriteRenderer>()->size = {0.55f, 0.45f};
  arrow->setLayer(Layer::UI);

  auto account =
      entryField(s, "accountField", "accountTxt", "Account", "newPin", "pinSterics", 0.25f);
  auto amount = entryField(s, "amountField", "amountTxt", "Amount", "RePin", "pinSterics2", -0.68f);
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

  c->hidden1 = doneMark(s, {kFieldX, 0.25f, 0});
  c->hidden2 = s.create("hidden2");
  c->hidden2->SetActive(false);

  // The messages sit between the bill and the fields, where the child is looking.
  auto message = [&](const std::string& name, const std::string& words) {
    auto* bubble = sprite(s, name, "svc_message.svg", {0, 1.0f, 0}, {5.6f, 0.7f}, 11);
    uiText(s, "text", words, {0, 0, 0}, 0.38f, palette::red, 12, bubble, true);
    bubble->setLayer(Layer::UI);
    bubble->SetActive(false);
    return bubble;
  };
  c->invalidAccountNumber = message("invalidAccountNumber", "Oops! Wrong account number.");
  c->invalidAmount = message("invalidAmount", "Oops! Wrong amount.");

  c->hint = panel(s, "hint", "atm_bubble.svg", {0, -0.3f, 0}, {5.6f, 1.7f}, 14);
  uiText(s, "hintText", "Paying your bill...", {0.3f, 0.3f, 0}, 0.45f, palette::navy, 15, c->hint,
         true);
  uiText(s, "hintWait", "Please wait", {0.3f, -0.35f, 0}, 0.38f, palette::blue, 15, c->hint);
  sprite(s, "hintPicture", "svc_hourglass.svg", {-2.2f, 0, 0}, {0.6f, 0.75f}, 15, c->hint)
      ->setLayer(Layer::UI);
  c->hint->SetActive(false);

  // Just below the amount field and just above the bottom of the screen, at a scale that
  // keeps every key a fingertip wide.
  auto pad = keypad(s, "padButton", {0, -3.08f, 0}, 30,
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
  uiText(s, "slipLine", "Bill paid", {0, 0.1f, 0}, 0.36f, palette::navy, 9, slip);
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

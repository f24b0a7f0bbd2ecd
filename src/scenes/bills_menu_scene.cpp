#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/services/billController_t.h"
#include "scenes/entry_screen_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {
GameObject* uiText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                   eng::Color color, int order, GameObject* parent = nullptr, bool bold = false) {
  return screenText(s, name, words, pos, size, color, order, parent, 6.0f, bold);
}

struct BillLook {
  const char* kind;     // the message id of what the bill is for
  const char* picture;  // the bill as printed
  const char* tile;     // its button in the bill menu
  eng::Color title;     // the bill's name on its coloured top: whichever reads better there
};
const BillLook kLooks[] = {
    {"bills.water", "svc_bill_water.svg", "svc_tile_water.svg", palette::white},
    {"bills.power", "svc_bill_power.svg", "svc_tile_power.svg", palette::navy},
    {"bills.phone", "svc_bill_phone.svg", "svc_tile_phone.svg", palette::navy},
    {"bills.toys", "svc_bill_toys.svg", "svc_tile_toys.svg", palette::white}};

}  // namespace

void buildBillsMenu(Scene& s) {
  // The speaker in its top right corner: the keypad needs the whole foot of the screen.
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<billController_t>();

  // The bill menu.
  auto* menu = s.create("optionButttons");
  menu->setLayer(Layer::UI);
  // Clear of the speaker and of the house banner along the top; after a payment it says what
  // may come next, on two lines where a language needs them.
  uiText(s, "menuTitle", Msg{"bills.title"}, {0, 3.88f, 0}, 0.45f, palette::white, 6, menu, true)
      ->GetComponent<eng::TextLabel>()
      ->box = {4.4f, 0.9f};
  const Vec3 tiles[] = {
      {-1.45f, 2.15f, 0}, {1.45f, 2.15f, 0}, {-1.45f, -0.35f, 0}, {1.45f, -0.35f, 0}};
  for (int i = 0; i < 4; ++i) {
    auto* b = button(
        s, "bill" + std::to_string(i), kLooks[i].tile, tiles[i], {2.7f, 2.3f}, 6,
        [c, i] { c->MenueButton(i); }, Msg{kLooks[i].kind}, 0.4f, menu, palette::navy);
    // The name on the tile's white foot, one line high.
    b->findChild("label")->setLocalPosition({0, -0.72f, 0});
    b->findChild("label")->GetComponent<eng::TextLabel>()->box = {2.5f, 0.62f};
  }
  c->optionButttons = menu;

  // The bills themselves: the child reads the account number and the amount off them.
  for (int i = 0; i < 4; ++i) {
    const auto& bill = billController_t::kBills[i];
    // Between the banner strip and the hint arrow over the account field, clear of the speaker.
    auto* picture = sprite(s, "arrayOfBill" + std::to_string(i), kLooks[i].picture, {0, 3.15f, 0},
                           {4.0f, 2.4f}, 5);
    picture->setLayer(Layer::UI);
    uiText(s, "billName", Msg{kLooks[i].kind}, {0.25f, 0.79f, 0}, 0.42f, kLooks[i].title, 6,
           picture, true);
    uiText(s, "billAccount", Msg{"bills.account", {{"account", bill.account}}}, {0.3f, 0.04f, 0},
           0.42f, palette::navy, 6, picture, true);
    uiText(s, "billAmount",
           Msg{"bills.amount",
               {{"amount",
                 eng::MoneyText(eng::CurrentCurrency().gameAmount(std::stoll(bill.amount)))}}},
           {0.3f, -0.62f, 0}, 0.42f, palette::navy, 6, picture, true);
    picture->SetActive(false);
    c->arrayOfBill.push_back(picture);
  }

  // The fields stand right under the hint arrow's two places, so their middle is its x.
  entryScreen(s, c,
              {.fieldX = -0.09f,
               .accountY = kAccountFieldY,
               .amountY = kAmountFieldY,
               .arrowAt = billController_t::kAccountArrow,
               .hintAt = {0, 0.42f, 0},
               .hintSize = {5.6f, 2.3f},
               .hintTextY = 0.3f,
               .hintWords = "bills.paying",
               .slipWords = "bills.paid",
               .textWidth = 6.0f},
              {.digit = [c](int d) { c->EnterPin(d); },
               .clear = [c] { c->clear(); },
               .cancel = [c] { c->Cancel(); },
               .enter = [c] { c->Enter(); }},
              [c] { c->nextScene(); });

  // The messages sit between the bill and the fields, where the child is looking.
  auto message = [&](const std::string& name, const char* words) {
    auto* bubble = sprite(s, name, "svc_message.svg", {0, 1.72f, 0}, {5.6f, 0.6f}, 11);
    uiText(s, "text", Msg{words}, {0, 0, 0}, 0.38f, palette::inkRed, 12, bubble, true);
    wrongMark(s, bubble, {-2.75f, 0, 0});
    bubble->setLayer(Layer::UI);
    bubble->SetActive(false);
    return bubble;
  };
  c->invalidAccountNumber = message("invalidAccountNumber", "entry.wrongAccount");
  c->invalidAmount = message("invalidAmount", "entry.wrongAmount");
}

}  // namespace scenes

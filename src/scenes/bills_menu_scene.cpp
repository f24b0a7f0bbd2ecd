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
  // The bill tiles reach up to the title, so the speaker waits in the empty bottom right
  // corner, across from the home button.
  cuePlayer(s, {2.73f, -4.5f, 0});
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<billController_t>();

  // The bill menu.
  auto* menu = s.create("optionButttons");
  menu->setLayer(Layer::UI);
  uiText(s, "menuTitle", Msg{"bills.title"}, {0, 4.1f, 0}, 0.45f, palette::white, 6, menu, true);
  const Vec3 tiles[] = {
      {-1.45f, 2.35f, 0}, {1.45f, 2.35f, 0}, {-1.45f, -0.15f, 0}, {1.45f, -0.15f, 0}};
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
    auto* picture = sprite(s, "arrayOfBill" + std::to_string(i), kLooks[i].picture, {0, 2.85f, 0},
                           {4.8f, 2.9f}, 5);
    picture->setLayer(Layer::UI);
    uiText(s, "billName", Msg{kLooks[i].kind}, {0.3f, 0.95f, 0}, 0.42f, kLooks[i].title, 6, picture,
           true);
    uiText(s, "billAccount", Msg{"bills.account", {{"account", bill.account}}}, {0.3f, 0.05f, 0},
           0.42f, palette::navy, 6, picture, true);
    uiText(s, "billAmount", Msg{"bills.amount", {{"amount", bill.amount}}}, {0.3f, -0.75f, 0},
           0.42f, palette::navy, 6, picture, true);
    picture->SetActive(false);
    c->arrayOfBill.push_back(picture);
  }

  // The fields stand right under the hint arrow's two places, so their middle is its x.
  entryScreen(s, c,
              {.fieldX = -0.09f,
               .accountY = 0.25f,
               .amountY = -0.68f,
               .arrowAt = {-0.09f, 0.95f, 0},
               .hintAt = {0, -0.3f, 0},
               .hintSize = {5.6f, 1.7f},
               .hintTextY = 0.3f,
               .hintWords = "bills.paying",
               .keypadY = -3.08f,
               .slipWords = "bills.paid",
               .textWidth = 6.0f},
              {.digit = [c](int d) { c->EnterPin(d); },
               .clear = [c] { c->clear(); },
               .cancel = [c] { c->Cancel(); },
               .enter = [c] { c->Enter(); }},
              [c] { c->nextScene(); });

  // The messages sit between the bill and the fields, where the child is looking.
  auto message = [&](const std::string& name, const char* words) {
    auto* bubble = sprite(s, name, "svc_message.svg", {0, 1.0f, 0}, {5.6f, 0.7f}, 11);
    uiText(s, "text", Msg{words}, {0, 0, 0}, 0.38f, palette::inkRed, 12, bubble, true);
    bubble->setLayer(Layer::UI);
    bubble->SetActive(false);
    return bubble;
  };
  c->invalidAccountNumber = message("invalidAccountNumber", "entry.wrongAccount");
  c->invalidAmount = message("invalidAmount", "entry.wrongAmount");
}

}  // namespace scenes

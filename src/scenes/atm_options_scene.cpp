#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/shell/atmOptionsController_t.h"
#include "scenes/purse_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;

struct Option {
  const char* scene;  // the operation's scene, opened by its build index
  const char* word;   // message id
  const char* icon;
  Color colour;
};

// Each finished operation opens the next button: withdrawal writes "lvl2" (button 1), bill
// payment "lvl3" (button 2), fast cash "lvl4", the statement "lvl5", funds transfer "lvl6".
const Option kOptions[7] = {
    {"WithDrawal", "options.withdrawal", "atm_icon_cash.svg", Color::hex(0x0D7A60)},
    {"BillsMenu", "options.bills", "atm_icon_bills.svg", Color::hex(0x8F3F00)},
    {"FastCash", "options.fastCash", "atm_icon_fast.svg", Color::hex(0x8E2828)},
    {"Statement", "options.statement", "atm_icon_statement.svg", Color::hex(0x5B2F9E)},
    {"FundsTransfer", "options.transfer", "atm_icon_transfer.svg", Color::hex(0x174F8C)},
    {"BalanceInquiry", "options.balance", "atm_icon_balance.svg", Color::hex(0x0A6A52)},
    {"PinChange", "options.pinChange", "atm_icon_pin.svg", Color::hex(0x5B2F9E)},
};
}  // namespace

// The options screen of the cash machine: seven big buttons, each with a picture and a word;
// the ones not yet earned wear a grey cover with a padlock over their picture.
void buildAtmOptions(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "atm_screen", "atm_screen.svg", {0, 0.05f, 0}, {6.4f, 9.7f}, 0);
  auto* title = text(s, "title", Msg{"options.title"}, {0, 4.05f, 0}, 0.56f, palette::white, 5);
  title->setLayer(eng::Layer::UI);
  title->GetComponent<eng::TextLabel>()->bold = true;

  auto* controller = s.create("controller");
  auto* menu = controller->AddComponent<atmOptionsController_t>();
  auto& engine = eng::Engine::current();

  const Vec2 size{2.9f, 1.7f};
  for (int i = 0; i < 7; ++i) {
    const Option& o = kOptions[i];
    const int row = i / 2;
    const float x = i == 6 ? 0.0f : (i % 2 == 0 ? -1.55f : 1.55f);
    const Vec3 pos{x, 2.45f - row * 1.9f, 0};
    const int buildIndex = engine.sceneIndex(o.scene);
    auto* b = button(s, "atmButtonOptions" + std::to_string(i), "atm_option.svg", pos, size, 10,
                     [menu, buildIndex] { menu->SelectOptioin(buildIndex); });
    b->GetComponent<eng::SpriteRenderer>()->color = o.colour;
    sprite(s, "icon", o.icon, {-0.8f, 0, 0}, {1.05f, 1.05f}, 11, b)->setLayer(eng::Layer::UI);
    auto* word = text(s, "label", Msg{o.word}, {0.55f, 0, 0}, 0.42f, palette::white, 12, b, 1.5f);
    word->setLayer(eng::Layer::UI);
    word->GetComponent<eng::TextLabel>()->bold = true;
    auto* cover = sprite(s, "locked", "atm_option_locked.svg", {0, 0, 0}, size, 13, b);
    cover->setLayer(eng::Layer::UI);
    sprite(s, "padlock", "padlock.svg", {-0.8f, 0, 0}, {0.95f, 0.95f}, 14, cover)
        ->setLayer(eng::Layer::UI);
    // The cover keeps the word readable, so a parent sees what the child will open next.
    auto* lockedWord =
        text(s, "lockedWord", Msg{o.word}, {0.55f, 0, 0}, 0.42f, palette::navy, 14, cover, 1.5f);
    lockedWord->setLayer(eng::Layer::UI);
    lockedWord->GetComponent<eng::TextLabel>()->bold = true;
    // The menu only ever enables: the options a child has not earned start disabled.
    const bool alwaysOpen = i == 0 || i == 6;
    b->GetComponent<eng::Button>()->interactable = alwaysOpen;
    b->GetComponent<eng::Button>()->onClickWhileOff = [] { playCue(cue::locked); };
    cover->SetActive(!alwaysOpen);
    menu->atmButtonOptions.push_back(b);
  }
  wayBack(s, "AtmLogin", {}, /*backKey=*/false);  // the controller answers the back key
  // What the child has to spend, in the free corner beside New PIN.
  purseShown(s, {2.35f, -3.3f, 0}, 6);
}

}  // namespace scenes

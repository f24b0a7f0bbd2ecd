#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/vending/vendingMenuController_t.h"
#include "scenes/savings_jar_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;

struct Machine {
  const char* scene;  // opened by its build index
  const char* word;   // message id
  const char* picture;
  const char* card;  // the button in the machine's own colour
  Color wordColour;  // whichever of white and navy reads better on that colour
};

// In the order they unlock: finishing "Chocolate" opens "CupCake", finishing that opens "Food".
const Machine kMachines[3] = {
    {"Chocolate", "vending.chocolate", "vend_choc_bar_red.svg", "vend_menu_card_choc.svg",
     palette::white},
    {"CupCake", "vending.cupcakes", "vend_cake_pink.svg", "vend_menu_card_cake.svg",
     palette::white},
    {"Food", "vending.food", "vend_food_burger.svg", "vend_menu_card_food.svg", palette::navy},
};
}  // namespace

// The vending menu: three big machine buttons from top to bottom; the ones not yet earned
// wear a grey cover with a padlock. Home and rate sit at the bottom corners, as on the mode
// selection, clear of the sun in the sky.
void buildVendingMenu(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_sky.svg");
  auto* title =
      text(s, "title", Msg{"vending.menuTitle"}, {-0.15f, 4.1f, 0}, 0.56f, palette::navy, 5);
  title->setLayer(eng::Layer::UI);
  title->GetComponent<eng::TextLabel>()->bold = true;
  title->GetComponent<eng::TextLabel>()->box = {4.2f, 0};  // one line, clear of the speaker

  auto* controller = s.create("controller");
  auto* menu = controller->AddComponent<vendingMenuController_t>();
  auto& engine = eng::Engine::current();

  // Below the speaker's corner, the last one clear of the rate button.
  const Vec2 size{5.6f, 2.2f};
  for (int i = 0; i < 3; ++i) {
    const Machine& m = kMachines[i];
    const int buildIndex = engine.sceneIndex(m.scene);
    auto* b = button(s, "vendingButtons" + std::to_string(i), m.card, {0, 2.2f - i * 2.45f, 0},
                     size, 10, [menu, buildIndex] { menu->SelectOptioin(buildIndex); });
    sprite(s, "icon", m.picture, {-1.6f, 0, 0}, {1.9f, 1.7f}, 11, b)->setLayer(eng::Layer::UI);
    auto* word = text(s, "label", Msg{m.word}, {0.7f, 0, 0}, 0.5f, m.wordColour, 12, b, 2.6f);
    word->setLayer(eng::Layer::UI);
    word->GetComponent<eng::TextLabel>()->bold = true;
    auto* cover = sprite(s, "locked", "vend_menu_locked.svg", {0, 0, 0}, size, 13, b);
    cover->setLayer(eng::Layer::UI);
    sprite(s, "padlock", "padlock.svg", {2.25f, 0.55f, 0}, {0.75f, 0.9f}, 14, cover)
        ->setLayer(eng::Layer::UI);
    // The name stays readable under the cover, in dark letters over the white ones.
    auto* lockedWord =
        text(s, "lockedLabel", Msg{m.word}, {0.7f, 0, 0}, 0.5f, palette::navy, 14, cover, 2.6f);
    lockedWord->setLayer(eng::Layer::UI);
    lockedWord->GetComponent<eng::TextLabel>()->bold = true;
    // The menu only ever enables, so every machine but the first starts locked.
    b->GetComponent<eng::Button>()->interactable = i == 0;
    b->GetComponent<eng::Button>()->onClickWhileOff = [] { playCue(cue::locked); };
    cover->SetActive(i != 0);
    menu->vendingButtons.push_back(b);
  }

  buildSavingsJar(s);  // shows once the child saves up for a big toy

  // Home leads to the screen above, the choice of machines, as the back key does.
  wayBack(s, "Selection", {}, /*backKey=*/false);
  button(s, "rateButton", "star.svg", {2.55f, -4.5f, 0}, {1.0f, 1.0f}, 20,
         [menu] { menu->Rateus(); });
}

}  // namespace scenes

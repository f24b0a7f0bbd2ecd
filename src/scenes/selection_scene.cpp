#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/shell/selectionController_t.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

// This screen's dialogs and loading panel stack up from the dialogs' band.
constexpr int kDialog = ui::order::dialog;

// Mode selection: the cash machine, and the vending machine behind its lock until the balance
// inquiry opens it.
void buildSelection(eng::Scene& s) {
  using namespace kit;
  cuePlayer(s);
  background(s, "bg_sky.svg");
  auto* c = s.create("selectionController_t")->AddComponent<selectionController_t>();
  text(s, "title", Msg{"selection.title"}, {0, 3.55f, 0}, 0.58f, palette::navy, 10)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;

  auto* atm = button(s, "atmButton", "shell_atm_choice.svg", {0, 1.2f, 0}, {4.6f, 2.9f}, 20,
                     [c] { c->Play(0); });
  text(s, "atmLabel", Msg{"selection.atm"}, {0, -1.05f, 0}, 0.45f, palette::navy, 22, atm)
      ->setLayer(eng::Layer::UI);

  c->DinnerWare = button(s, "DinnerWare", "shell_vending_choice.svg", {0, -2.25f, 0}, {4.6f, 2.9f},
                         20, [c] { c->Play(1); });
  c->DinnerWare->GetComponent<eng::Button>()->interactable = false;  // until "unlock" is 1
  c->DinnerWare->GetComponent<eng::Button>()->onClickWhileOff = [] { playCue(cue::locked); };
  text(s, "vendingLabel", Msg{"selection.vending"}, {0, -1.05f, 0}, 0.45f, palette::navy, 22,
       c->DinnerWare)
      ->setLayer(eng::Layer::UI);
  c->lockButton = sprite(s, "lockButton", "padlock.svg", {0, -2.0f, 0}, {1.4f, 1.4f}, 30);
  c->lockButton->setLayer(eng::Layer::UI);

  // The machines the child can go to now pulse, as a hint that rests.
  pulseHint(s, atm);
  auto* vending = c->DinnerWare;
  pulseHint(s, vending)->wanted = [vending] {
    return vending->GetComponent<eng::Button>()->interactable;
  };

  wayBack(s, "MainMenu", {}, /*backKey=*/false);  // the controller answers the back key

  auto loading = shell::loadingPanel(s, kDialog + 20);
  c->loadingScreen = loading.panel;
  c->loadingSilder = loading.slider;
}

}  // namespace scenes

#include "game/vending/vendingMenuController_t.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/Sparkle.h"

void vendingMenuController_t::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  auto& prefs = eng::Prefs();
  lvl8 = prefs.GetString("lvl8");
  lvl9 = prefs.GetString("lvl9");
  lvl10 = prefs.GetString("lvl10");
  enable(0);
  // Each button tests only its own key.
  if (lvl9 == "true") enable(1);
  if (lvl10 == "true") enable(2);
  for (size_t i = 1; i < vendingButtons.size(); ++i)
    if (auto* b = vendingButtons[i]->GetComponent<eng::Button>())
      if (b->interactable && Sparkle::firstTimeOpen(vendingButtons[i]->name()))
        vendingButtons[i]->AddComponent<Sparkle>()->play();
}

void vendingMenuController_t::Update() {
  if (gameObject().engine().backReleased()) gameObject().engine().LoadScene("Selection");
}

void vendingMenuController_t::SelectOptioin(int val) { gameObject().engine().LoadScene(val); }

void vendingMenuController_t::Rateus() { playCue(cue::refused); }

void vendingMenuController_t::Homescene() { gameObject().engine().LoadScene("MainMenu"); }

void vendingMenuController_t::enable(size_t index) {
  if (index >= vendingButtons.size()) return;
  auto* button = vendingButtons[index];
  if (auto* b = button->GetComponent<eng::Button>()) b->interactable = true;
  // A machine still locked wears its padlock cover; an open one shows its picture plainly.
  if (auto* cover = button->findChild("locked")) cover->SetActive(false);
}

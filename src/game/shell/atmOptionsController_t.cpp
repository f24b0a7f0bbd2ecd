#include "game/shell/atmOptionsController_t.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/Sparkle.h"

void atmOptionsController_t::Start() {
  gameObject().engine().camera().setAspect(0.6666667f);
  auto& prefs = eng::Prefs();
  lvl2 = prefs.GetString("lvl2");
  lvl3 = prefs.GetString("lvl3");
  lvl4 = prefs.GetString("lvl4");
  lvl5 = prefs.GetString("lvl5");
  lvl6 = prefs.GetString("lvl6");

  enable(0);
  enable(6);
  // Each key on its own: a later lesson opens its button even when earlier ones are not done.
  const std::string* keys[] = {&lvl2, &lvl3, &lvl4, &lvl5, &lvl6};
  for (size_t i = 0; i < 5; ++i)
    if (*keys[i] == "true") enable(i + 1);
  showLocks();
  // A lesson opened since the child last looked sparkles once.
  for (size_t i = 1; i <= 5 && i < atmButtonOptions.size(); ++i)
    if (auto* b = atmButtonOptions[i]->GetComponent<eng::Button>())
      if (b->interactable && Sparkle::firstTimeOpen(atmButtonOptions[i]->name()))
        atmButtonOptions[i]->AddComponent<Sparkle>()->play();
}

void atmOptionsController_t::Update() {
  if (gameObject().engine().backReleased()) gameObject().engine().LoadScene("AtmLogin");
}

void atmOptionsController_t::SelectOptioin(int buildIndex) {
  playCue(cue::click);
  gameObject().engine().LoadScene(buildIndex);
}

void atmOptionsController_t::enable(size_t index) {
  if (index >= atmButtonOptions.size()) return;
  if (auto* b = atmButtonOptions[index]->GetComponent<eng::Button>()) b->interactable = true;
}

void atmOptionsController_t::showLocks() {
  for (auto* option : atmButtonOptions) {
    auto* b = option->GetComponent<eng::Button>();
    if (auto* cover = option->findChild("locked")) cover->SetActive(b && !b->interactable);
  }
}

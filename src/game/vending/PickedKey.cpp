#include "game/vending/PickedKey.h"

#include "engine/game_object.h"
#include "engine/ui.h"

void PickedKey::Start() {
  ring->SetActive(false);
  Update();
}

void PickedKey::Update() {
  const auto* b = gameObject().GetComponent<eng::Button>();
  const bool now = b && !b->interactable;
  if (now == picked_) return;
  picked_ = now;
  ring->SetActive(now);
}

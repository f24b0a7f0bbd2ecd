#include "game/vending/PickedKey.h"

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

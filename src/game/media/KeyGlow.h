#pragma once
// After a few idle seconds the key to press next glows for a moment: the next digit of the
// PIN, Enter once it is typed, Clear after a mistake. It glows at most twice for each key the
// screen asks for, then rests. It sits on the glow's own object, see-through between showings.
#include <functional>

#include "engine/game_object.h"
#include "engine/references.h"
#include "game/media/IdleHint.h"

class KeyGlow : public IdleHint {
 public:
  // The key to press now, or null when no key is wanted (the keypad is away).
  std::function<eng::GameObject*()> nextKey;

  KeyGlow() { showAtStepStart = false; }
  void declareReferences(eng::References& r) const override { r.require("nextKey", nextKey); }
  void Update() override;

 protected:
  double showOnce() override;
  void hideNow() override;

 private:
  eng::GameObject* lastKey_ = nullptr;
};

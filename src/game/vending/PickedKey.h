#pragma once
// Marks the letter or number key a child has just picked. The controller turns that key off
// until the order is keyed in; the key keeps its own colours (its button does not grey when
// off) and this shows a bright ring around it for as long as the key stays off. It only
// watches the key's button, so it never changes what the controller does.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class PickedKey : public eng::Component {
 public:
  eng::GameObject* ring = nullptr;  // a child of the key, shown while the key is picked

  bool picked() const { return picked_; }

  void declareReferences(eng::References& r) const override { r.require("ring", ring); }
  void Start() override;
  void Update() override;

 private:
  bool picked_ = false;
};

#pragma once
// The privacy-policy button on the main menu's policy panel: the policy must be accepted once
// ("PolicyOff" = 100); until then the panel shows and the main menu waits. Accepting starts
// the ads manager.
#include <functional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class AdsConsent : public eng::Component {
 public:
  eng::GameObject* PolicyButton = nullptr;

  // Told whenever the policy panel comes up (true) or goes away (false); the main menu's
  // controller waits while it is up.
  static inline std::function<void(bool)> policyShown;

  void declareReferences(eng::References& r) const override {
    r.require("PolicyButton", PolicyButton);
  }
  void Start() override;
  void ButtonTapped();
};

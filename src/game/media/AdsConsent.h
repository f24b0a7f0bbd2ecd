#pragma once
// The privacy-policy button on the main menu's policy panel: the policy must be accepted once
// ("PolicyOff" = 100); until then the panel shows and the main menu waits. Accepting starts
// the ads manager.
#include "engine/engine.h"

class AdsConsent : public eng::Component {
 public:
  eng::GameObject* PolicyButton = nullptr;

  void Start() override;
  void ButtonTapped();
};

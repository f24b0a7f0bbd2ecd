#pragma once
// A consent panel (accept or decline personalised ads) with a privacy panel, for a scene that
// asks for consent itself. Either answer starts the ads manager; declining keeps every ad
// request non-personalised.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class ConcentAndPolicy : public eng::Component {
 public:
  eng::GameObject* consentPanel = nullptr;
  eng::GameObject* privacyPanel = nullptr;

  void declareReferences(eng::References& r) const override {
    r.require("consentPanel", consentPanel);
    r.require("privacyPanel", privacyPanel);
  }
  void Start() override;
  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();
};

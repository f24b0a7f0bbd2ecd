#pragma once
// The loading overlay: its bar fills in one second of play time, then it asks the ads manager
// for an interstitial and hides itself (with its children). It loads no scene.
#include "engine/engine.h"
#include "engine/references.h"
#include "engine/ui.h"

class LoadingScene : public eng::Component {
 public:
  eng::FillImage* bar = nullptr;
  bool isFilled = false;
  int AdNumber = 0;

  void declareReferences(eng::References& r) const override { r.require("bar", bar); }
  void Start() override;
  void Update() override;
};

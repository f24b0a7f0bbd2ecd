#pragma once
// Mode selection ("Selection"): the cash machine or, once the balance inquiry has unlocked it,
// the vending machine; after a choice the loading bar fills and the chosen scene opens.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/ui.h"

class selectionController_t : public eng::Component {
 public:
  eng::GameObject* lockButton = nullptr;
  eng::GameObject* DinnerWare = nullptr;
  eng::GameObject* loadingScreen = nullptr;
  bool playLoading = false;
  eng::Slider* loadingSilder = nullptr;
  int val = 0;

  void declareReferences(eng::References& r) const override {
    r.require("lockButton", lockButton);
    r.require("DinnerWare", DinnerWare);
    r.require("loadingScreen", loadingScreen);
    r.require("loadingSilder", loadingSilder);
  }
  void Start() override;
  void Update() override;

  // 0: the cash machine; any other value: the vending machine.
  void Play(int mode);
  void Homescene();
  void playAfterLoading();
};

#pragma once
// The main menu's controller ("MainMenu"): Play fills the loading bar and opens mode selection,
// the back key opens the exit dialog, and the privacy-policy panel blocks the menu while it
// shows. In any other scene it only sets the camera and touch handling, and its buttons
// (back to the menu, restart from mode selection, quit) still work.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/ui.h"

class finalControoler : public eng::Component {
 public:
  eng::GameObject* canvas = nullptr;
  eng::GameObject* kids = nullptr;
  eng::GameObject* loadingScreen = nullptr;
  eng::GameObject* exitDialogPanel = nullptr;
  int temp = 0;
  eng::ParticleBurst* celebrationParticles = nullptr;
  eng::Slider* loadingSilder = nullptr;
  bool playLoading = false;
  bool isExit = false;
  // A policy or consent panel is showing; shared with the privacy-policy button.
  static inline eng::PerRun<bool> isPolicy{false};
  eng::GameObject* policy = nullptr;

  // Only the main menu has the panels and the loading bar; elsewhere the controller just
  // sets the camera and serves its buttons.
  void declareReferences(eng::References& r) const override {
    if (gameObject().engine().sceneName() != "MainMenu") return;
    r.require("canvas", canvas);
    r.require("kids", kids);
    r.require("loadingScreen", loadingScreen);
    r.require("exitDialogPanel", exitDialogPanel);
    r.require("loadingSilder", loadingSilder);
    r.require("policy", policy);
  }
  void Start() override;
  void Update() override;

  bool blocked() const { return playLoading || isExit || isPolicy; }

  void Play();
  void Rate();
  void policy_btn();
  void policy_Ok();
  void ShowExitBox();
  void YesQuit();
  void NoQuit();
  void mainMenu();
  void Restart();
  void playAfterLoading();
};

#pragma once
// The PIN change screen: the child types a new 4-digit PIN into the first field, confirms,
// types it again into the second field and confirms; equal entries become the stored PIN.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "game/card/HintArrow.h"

class pinChangerController_t : public eng::Component, public HintArrowUser {
 public:
  eng::TextLabel* pinTxt = nullptr;       // digits of the new PIN; what gets stored
  eng::TextLabel* pinSterics = nullptr;   // the new-PIN field as shown
  eng::TextLabel* pinTxt2 = nullptr;      // digits of the re-entered PIN
  eng::TextLabel* pinSterics2 = nullptr;  // the re-enter field as shown
  eng::GameObject* padButton = nullptr;   // the keypad
  eng::GameObject* hint = nullptr;        // the two entries differ
  eng::GameObject* hidden1 = nullptr;     // the new PIN has been confirmed
  eng::GameObject* hidden2 = nullptr;     // the PIN has been changed
  eng::GameObject* nextButton = nullptr;
  eng::GameObject* enterButton = nullptr;  // usable only while the field holds 4 digits
  std::vector<eng::GameObject*> ArrayOfPadButtons;
  int numberOfClicks = 0;

  // The controller of the PIN change scene that is running, for the field taps.
  static inline eng::Published<pinChangerController_t> obj;

  // Where the hint arrow points down at the two fields (the scene puts them below).
  static constexpr eng::Vec3 kArrowNewPin{0, 2.35f, 0};
  static constexpr eng::Vec3 kArrowRePin{0, 1.35f, 0};

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("pinSterics", pinSterics);
    r.require("pinTxt2", pinTxt2);
    r.require("pinSterics2", pinSterics2);
    r.require("padButton", padButton);
    r.require("hint", hint);
    r.require("hidden1", hidden1);
    r.require("hidden2", hidden2);
    r.require("nextButton", nextButton);
    r.require("enterButton", enterButton);
    r.require("ArrayOfPadButtons", ArrayOfPadButtons);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  // Enter pressed before the field holds four digits: it cannot act yet.
  void enterTooSoon();
  void nextScene();

 private:
  eng::TextLabel* digits() const;
  eng::TextLabel* stars() const;
  void setKeysEnabled(bool on);
  void setEnterEnabled(bool on);
  static void setFieldTappable(const char* name, bool on);
};

#pragma once
// The PIN login of the cash machine: once the card is in, the child types the PIN (seen as
// asterisks) and Enter opens the options menu; a wrong PIN shows a friendly message.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"

class login_t : public eng::Component {
 public:
  eng::TextLabel* pinTxt = nullptr;      // the typed digits, at most four
  eng::TextLabel* pinSterics = nullptr;  // one "*" per typed digit: what the child sees
  eng::GameObject* padButton = nullptr;  // the keypad panel, shown once the card is in
  eng::GameObject* prompt = nullptr;     // what to do first, gone while the keypad is up
  eng::GameObject* hint = nullptr;       // shown while the stored PIN is the default one
  eng::GameObject* hintChanged = nullptr;
  eng::GameObject* homeButton = nullptr;  // to the choice of machines
  eng::GameObject* error = nullptr;
  std::vector<eng::GameObject*> ArrayOfPadButtons;  // the ten digit keys
  eng::TextLabel* pinCodeTxtHint = nullptr;  // inside hintChanged; the stored PIN is appended
  int numberOfClicks = 0;

  // The controller of the login scene that is running, for the card insertion.
  static inline eng::Published<login_t> obj;

  static constexpr eng::Vec3 kCardHome{1.88f, -3.27f, 0};
  static constexpr double kCardReturnSeconds = 1.5;

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("pinSterics", pinSterics);
    r.require("padButton", padButton);
    r.require("hint", hint);
    r.require("hintChanged", hintChanged);
    r.require("homeButton", homeButton);
    r.require("error", error);
    r.require("ArrayOfPadButtons", ArrayOfPadButtons);
    r.require("pinCodeTxtHint", pinCodeTxtHint);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnterPin(int val);
  void clear();
  void Cancel();
  // Says the PIN the child is to type, when the keypad comes up.
  void sayPinHint() const;
  void Enter();
  void nextScene();
  // The key a child should press now (the next digit of the PIN, Enter once it is typed,
  // Clear after a mistake), or null while the keypad is away.
  eng::GameObject* keyToPress() const;

 private:
  void setKeysEnabled(bool on);
};

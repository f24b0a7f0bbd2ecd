#pragma once
// The tap target on a two-field keypad screen's entry field ("newPin" or "RePin"): a tap
// selects the field and opens that screen's keypad. The PIN change, bill payment and funds
// transfer screens share it.
#include <functional>

#include "engine/engine.h"

class pinchangerCollider_t : public eng::Component {
 public:
  void Start() override;
  void OnPointerClick(const eng::PointerEvent&) override;

  // The keypad of each screen that shares the fields, filled in by that screen's code, so this
  // component needs no knowledge of the screens beyond their scene names.
  static inline std::function<eng::GameObject*()> pinChangeKeypad;  // pinChangerController_t.obj
  static inline std::function<eng::GameObject*()> billsKeypad;      // billController_t.obj
  static inline std::function<eng::GameObject*()> fundsKeypad;      // fundsController_t.obj
};

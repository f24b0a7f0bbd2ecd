#pragma once
// Funds transfer: press the transfer button, type any 4-digit account number and any 3-digit
// amount; the slip comes out. Nothing is compared: every full entry is accepted.
#include "engine/run_state.h"
#include "game/services/TwoFieldEntry.h"

class fundsController_t : public TwoFieldEntry {
 public:
  // Where the hint arrow points down at the account field and at the amount field.
  static constexpr eng::Vec3 kAccountArrow{0, 1.7f, 0};
  static constexpr eng::Vec3 kAmountArrow{0, 0.65f, 0};
  static inline eng::Published<fundsController_t> obj;

  void Start() override;
  void OnDestroy() override;

  void MenueButton();
  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  void nextScene();
  eng::Routine wiatForTansection();
};

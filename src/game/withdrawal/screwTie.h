#pragma once
#include "engine/run_state.h"
#include "game/withdrawal/screwTurn.h"

// Tightens a screw: clockwise turning counts; two full turns report Tie.
class screwTie : public screwTurn {
 public:
  // Steps counted, shared by every screwTie; each new one starts it from 0.
  static inline eng::PerRun<int> count{0};
  void resetcount() { count = 0; }

 protected:
  int& classCount() override { return count; }
  bool countsTurn(float delta) const override { return delta < 0; }
  void screwDone(withDrawlController_t& controller) override;
  bool loosens() const override { return false; }
};

#pragma once
// Values every scene of a run sees; set once per process, never reset by a scene change.
#include "engine/run_state.h"

class StaticVariables {
 public:
  StaticVariables() = delete;
  // Which entry field of a two-field keypad screen takes digits: 0 the first, 1 the second.
  static inline eng::PerRun<int> passwordNumber{0};
  static inline eng::PerRun<bool> showPad{false};
  // Sorting order of the next dispensed note; only ever grows during a run.
  static inline eng::PerRun<int> noteSort{3};
  // The bill picked on the bill payment screen (0 to 3).
  static inline eng::PerRun<int> billNumber{0};
  // Bill payment: the picked bill's account number has been accepted.
  static inline eng::PerRun<bool> txt2{false};

  static void ResetAll() {
    passwordNumber = 0;
    showPad = false;
  }
};

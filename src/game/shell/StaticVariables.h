#pragma once
// Values every scene of a run sees; set once per process, never reset by a scene change.
class StaticVariables {
 public:
  StaticVariables() = delete;
  // Which entry field of a two-field keypad screen takes digits: 0 the first, 1 the second.
  static inline int passwordNumber = 0;
  static inline bool showPad = false;
  // Sorting order of the next dispensed note; only ever grows during a run.
  static inline int noteSort = 3;
  // The bill picked on the bill payment screen (0 to 3).
  static inline int billNumber = 0;
  // Bill payment: the picked bill's account number has been accepted.
  static inline bool txt2 = false;

  static void ResetAll() {
    passwordNumber = 0;
    showPad = false;
  }
  // Back to the values a new run of the program starts with.
  static void resetForNewRun() {
    passwordNumber = 0;
    showPad = false;
    noteSort = 3;
    billNumber = 0;
    txt2 = false;
  }
};

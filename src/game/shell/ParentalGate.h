#pragma once
// The grown-ups' gate: three numbers written out in words ("fifty-three, eighteen,
// seventy-one") to type on a digit pad, then OK. Every question is new; nothing on the screen
// gives the digits away. Two wrong answers in a row lock the pad for a cool-down. A try is one
// OK with all six digits typed, and passes by chance one time in 90^3 = 729 000; with at most
// two tries per cool-down, a child tapping at random for an hour has at most 240 tries.
//
// Every way out of the game (the rate link, the store page, any link) and the parents' area
// goes through it.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class ParentalGate : public eng::Component {
 public:
  static constexpr int kNumbers = 3;  // each from 10 to 99
  static constexpr int kDigits = 2 * kNumbers;
  static constexpr int kWrongBeforeCoolDown = 2;
  static constexpr double kCoolDownSeconds = 30;

  // Set in the scene.
  eng::TextLabel* question = nullptr;  // "gateQuestion"
  eng::TextLabel* entry = nullptr;     // "gateEntry": the digits typed, in three pairs
  eng::TextLabel* message = nullptr;   // "gateMessage"
  std::vector<eng::Button*> pad;       // the digit keys, Delete and OK: off in a cool-down
  // Told once: true when a grown-up passed, false when the gate was closed.
  std::function<void(bool passed)> onDecided;

  void declareReferences(eng::References& r) const override {
    r.require("question", question);
    r.require("entry", entry);
    r.require("message", message);
    r.require("pad", pad);
  }
  // Shows the first question (or the cool-down that still runs); the scene calls it once the
  // gate's objects are in place.
  void Begin();
  void Update() override;

  void EnterDigit(int digit);
  void Delete();
  void Enter();
  void Close();

  // The digits that pass the question now showing ("531871"); for tests, never shown.
  const std::string& answer() const { return answer_; }
  bool coolingDown() const;

  // Process-wide, so that closing the gate and opening it again neither skips a cool-down
  // nor starts the count of wrong answers afresh.
  static inline eng::PerRun<double> coolDownUntil{-1};  // engine time
  static inline eng::PerRun<int> wrongInARow{0};
  // Both are stored too, so that a restart or a reload neither skips them: the cool-down's
  // end by the wall clock (seconds since 1970), read back as at most kCoolDownSeconds from
  // now whichever way the clock was set meanwhile.
  static constexpr const char* kStoredCoolDownEnd = "gateCoolDownEnd";
  static constexpr const char* kStoredWrong = "gateWrongInARow";
  // The wall clock, in seconds; tests set their own.
  static inline std::function<double()> wallClock;
  static inline eng::PerRun<bool> restored{false};  // read back once a run
  // How often the gate was tried and passed in this run (the soak watches these).
  static inline eng::PerRun<long> tries{0}, passes{0};

 private:
  void newQuestion();
  void restoreStored();
  void storeWrong();
  void showEntry();
  void showCoolDown();
  void setPad(bool on);
  void decide(bool passed);
  std::string answer_, typed_;
  bool decided_ = false;
  int shownSeconds_ = -1;
};

#pragma once
// The machine state of the withdrawal screen for the run: out of cash, then out of receipt
// paper, then ready. Memory only: every run starts out of cash again.
#include "engine/run_state.h"

class GameManager {
 public:
  static GameManager* Instance() { return &state.get(); }
  bool IsCash = false;
  bool IsRecsipt = false;

 private:
  static eng::PerRun<GameManager> state;
};

inline eng::PerRun<GameManager> GameManager::state;

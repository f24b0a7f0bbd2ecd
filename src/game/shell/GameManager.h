#pragma once
#include <memory>

// The machine state of the withdrawal screen for the run: out of cash, then out of receipt
// paper, then ready. Memory only: every run starts out of cash again.
class GameManager {
 public:
  static GameManager* instance;
  static GameManager* Instance() {
    if (!instance) instance = new GameManager();  // lives until the process ends
    return instance;
  }
  bool IsCash = false;
  bool IsRecsipt = false;

  static void resetForNewRun() {
    if (instance) *instance = GameManager();
  }
};

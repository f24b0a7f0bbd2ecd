#pragma once
// The parents' area's panel for children who play differently: less motion ("reduceMotion"
// 1/0), switch access ("switchMode": 0 off, 1 one switch that the focus scans for, 2 two
// switches, one to move and one to act) with its scanning speed ("switchSeconds10", tenths of a
// second, 5 to 60, 20 unless changed) and the voice naming what the focus is on ("sayFocus"
// 1/0). Each is stored at once; the engine reads them as it plays.
#include "engine/engine.h"

class parentsAreaController;

class parentsAccess : public eng::Component {
 public:
  // Set in the scene.
  parentsAreaController* area = nullptr;
  eng::GameObject* panel = nullptr;
  eng::TextLabel* motionValue = nullptr;
  eng::TextLabel* switchValue = nullptr;
  eng::TextLabel* speedValue = nullptr;
  eng::TextLabel* sayFocusValue = nullptr;

  static constexpr int kSpeedDefault = 20, kSpeedLeast = 5, kSpeedMost = 60, kSpeedStep = 5;
  static int switchMode();
  static int scanTenths();  // the stored speed, brought back into its range

  void declareReferences(eng::References& r) const override;
  void Start() override;

  void Show();
  void Close();
  void ToggleMotion();
  // Off, one switch, two switches, off again.
  void NextSwitchMode();
  // Slower (+1) or faster (-1), by half a second.
  void ChangeSpeed(int steps);
  void ToggleSayFocus();

 private:
  void refresh();
};

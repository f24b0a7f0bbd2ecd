#include "game/shell/ParentsAccess.h"

#include <algorithm>

#include "engine/references.h"
#include "game/media/AudioScript.h"
#include "game/shell/parentsAreaController.h"

void parentsAccess::declareReferences(eng::References& r) const {
  r.require("area", area);
  r.require("panel", panel);
  r.require("motionValue", motionValue);
  r.require("switchValue", switchValue);
  r.require("speedValue", speedValue);
  r.require("sayFocusValue", sayFocusValue);
}

int parentsAccess::switchMode() { return std::clamp(eng::Prefs().GetInt("switchMode", 0), 0, 2); }

int parentsAccess::scanTenths() {
  return std::clamp(eng::Prefs().GetInt("switchSeconds10", kSpeedDefault), kSpeedLeast, kSpeedMost);
}

void parentsAccess::Start() { refresh(); }

void parentsAccess::refresh() {
  parentsAreaController::showSwitch(motionValue, eng::Prefs().GetInt("reduceMotion") == 1);
  const int mode = switchMode();
  switchValue->setMessage(mode == 0   ? "parents.off"
                          : mode == 1 ? "parents.switchOne"
                                      : "parents.switchTwo");
  parentsAreaController::showChosen(switchValue, mode != 0);
  const int tenths = scanTenths();
  speedValue->setMessage("parents.scanEvery", {{"whole", std::to_string(tenths / 10)},
                                               {"tenth", std::to_string(tenths % 10)}});
  parentsAreaController::showSwitch(sayFocusValue, eng::Prefs().GetInt("sayFocus") == 1);
}

void parentsAccess::Show() { area->showPanel(panel, true); }
void parentsAccess::Close() { area->showPanel(panel, false); }

void parentsAccess::ToggleMotion() {
  playCue(0);
  eng::Prefs().SetInt("reduceMotion", eng::Prefs().GetInt("reduceMotion") == 1 ? 0 : 1);
  refresh();
}

void parentsAccess::NextSwitchMode() {
  playCue(0);
  eng::Prefs().SetInt("switchMode", (switchMode() + 1) % 3);
  refresh();
}

void parentsAccess::ChangeSpeed(int steps) {
  playCue(0);
  eng::Prefs().SetInt("switchSeconds10",
                      std::clamp(scanTenths() + steps * kSpeedStep, kSpeedLeast, kSpeedMost));
  refresh();
}

void parentsAccess::ToggleSayFocus() {
  playCue(0);
  eng::Prefs().SetInt("sayFocus", eng::Prefs().GetInt("sayFocus") == 1 ? 0 : 1);
  refresh();
}

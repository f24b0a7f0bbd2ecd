#pragma once
// Layout pieces that the shell's screens share: the dimmer behind a dialog and the loading
// panel with its bar. Layout only; the controllers drive them.
#include "scenes/scene_kit.h"

namespace shell {

// A full-screen veil on the screen layer that keeps presses off what lies beneath.
inline eng::GameObject* dimmer(eng::Scene& s, const std::string& name, int order) {
  return ui::dimmer(s, name, order);
}

struct LoadingPanel {
  eng::GameObject* panel = nullptr;  // "loadingScreen", hidden
  eng::Slider* slider = nullptr;     // "loadingSilder", 0 to 10
};
LoadingPanel loadingPanel(eng::Scene& s, int order);

}  // namespace shell

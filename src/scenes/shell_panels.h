#pragma once
// The loading panel with its bar that the shell's screens share. Layout only; the controllers
// drive it.
#include "engine/game_object.h"
#include "engine/ui.h"
#include "scenes/scene_kit.h"

namespace shell {

struct LoadingPanel {
  eng::GameObject* panel = nullptr;  // "loadingScreen", hidden
  eng::Slider* slider = nullptr;     // "loadingSilder", 0 to 10
};
LoadingPanel loadingPanel(eng::Scene& s, int order);

}  // namespace shell

#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

// Until the main menu is built, the game opens on the showcase.
void buildMainMenu(eng::Scene& s) { buildShowcase(s); }

}  // namespace scenes

#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

// Not built yet: a friendly placeholder so the build list is whole.
void buildWithDrawal(eng::Scene& s) { kit::placeholder(s, "WithDrawal"); }

}  // namespace scenes

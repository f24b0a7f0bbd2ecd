#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

// Not built yet: a friendly placeholder so the build list is whole.
void buildBalanceInquiry(eng::Scene& s) { kit::placeholder(s, "BalanceInquiry"); }

}  // namespace scenes

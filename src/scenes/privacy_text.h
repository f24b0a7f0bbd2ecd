#pragma once
// The privacy text for grown-ups: shown by the first run's policy panel and again in the
// parents' area.
#include "scenes/scene_kit.h"

namespace scenes {

// The title and the paragraphs on `card` (6.3 wide), the title at `top`; returns the height
// the text takes.
float privacyText(eng::Scene& s, eng::GameObject* card, float top, int order);

}  // namespace scenes

#pragma once
// The grown-ups' gate as a panel: the question, the six digits typed so far, a line for what
// went wrong, the digit pad with Delete and OK, and Close. Layout and wiring only; the gate's
// behaviour is ParentalGate's.
#include <functional>

#include "scenes/scene_kit.h"

class ParentalGate;

namespace scenes {

// The gate "parentalGate" on the screen layer of `s`, above everything up to `order`. It
// shows its first question at once; `decided` hears whether a grown-up passed.
ParentalGate* parentalGate(eng::Scene& s, std::function<void(bool passed)> decided,
                           int order = ui::order::gate);

// The gate over whatever scene is showing, for a link out of the game; it goes away once
// decided. Only one at a time: asking again while one shows answers the new ask with no.
void askGrownUp(std::function<void(bool passed)> decided);

}  // namespace scenes

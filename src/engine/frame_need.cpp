// Whether the game moves by itself: a still screen should cost nothing, so the front ends ask
// before they step again and sleep while nothing moves and nothing is due. Whether what is
// drawn changed is the draw list's to tell (the front ends hash it), not the engine's.
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

namespace {
constexpr double kDueEpsilon = 1e-9;  // the routine step's own slack
}  // namespace

double Engine::nextDueTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (const RoutineEntry& r : routines_) {
    if (r.owner->removed_ || r.owner->destroyed_ || r.owner->object_->destroyed_) continue;
    next = std::min(next, r.due);
  }
  // A save that waits wakes a sleeping window, and so does the next move of a scan.
  return std::min({next, settings_->retryAt(), focus_.nextScanTime()});
}

bool Engine::moving() const {
  if (!input_.empty() || backQueued_ || pendingLoad_ || pointer_.held || focus_.busy()) return true;
  if (tweens_.running() || animateUntil_ > time_) return true;
  if (nextDueTime() <= time_ + kDueEpsilon) return true;
  // A component waiting to start on a shown object starts next step, and may change anything.
  return startsDue_ &&
         std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Component* c) {
           return !c->removed_ && !c->destroyed_ && c->object_->activeInHierarchy();
         });
}

}  // namespace eng

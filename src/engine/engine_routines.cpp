// Timed routines and delayed calls: each owned by a component and ended with it.
#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void Engine::startRoutine(Component* owner, Routine r) {
  auto h = r.release();
  if (!h) return;
  double clock = inRoutineStep_ ? routineClock_ : time_;
  h.promise().clock = clock;
  double savedClock = routineClock_;
  bool savedIn = inRoutineStep_;
  routineClock_ = clock;
  inRoutineStep_ = true;
  h.resume();  // runs to its first wait at once
  routineClock_ = savedClock;
  inRoutineStep_ = savedIn;
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back({owner, h, {}, h.promise().resumeAt, frame_});
}

void Engine::invoke(Component* owner, std::function<void()> fn, double seconds) {
  double clock = inRoutineStep_ ? routineClock_ : time_;
  routines_.push_back({owner, {}, std::move(fn), clock + (seconds > 0 ? seconds : 0), frame_});
}

void Engine::runRoutines() {
  const size_t n = routines_.size();
  std::vector<bool> finished(n, false);
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.owner->removed_ || r.owner->destroyed_ || r.owner->object_->destroyed_) continue;
    if (r.lastFrame == frame_ || r.due > time_ + kTimeEpsilon) continue;
    r.lastFrame = frame_;
    double due = r.due;
    inRoutineStep_ = true;
    routineClock_ = due;
    if (r.handle) {
      auto h = r.handle;
      h.promise().clock = due;
      h.resume();
      // `r` may have moved if the routine started others; look it up again by index.
      RoutineEntry& again = routines_[i];
      if (h.done())
        finished[i] = true;
      else
        again.due = h.promise().resumeAt;
    } else {
      auto fn = std::move(r.call);
      finished[i] = true;
      fn();
    }
    inRoutineStep_ = false;
  }
  for (size_t i = n; i-- > 0;) {
    if (!finished[i]) continue;
    if (routines_[i].handle) routines_[i].handle.destroy();
    routines_.erase(routines_.begin() + static_cast<long>(i));
  }
}

std::vector<const Component*> Engine::routineOwners() const {
  std::vector<const Component*> out;
  for (auto& r : routines_) out.push_back(r.owner);
  return out;
}

void Component::StartCoroutine(Routine routine) {
  object_->engine().startRoutine(this, std::move(routine));
}
void Component::Invoke(std::function<void()> fn, double seconds) {
  object_->engine().invoke(this, std::move(fn), seconds);
}

}  // namespace eng

#include "game/media/DragHint.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/sprite.h"

namespace {
constexpr double kFade = 0.25, kFrame = 1.0 / 60.0;
constexpr float kCircleRadius = 0.55f;
}  // namespace

void DragHint::showDrag(eng::GameObject* from, eng::GameObject* to) { showDrag(from, to, {}, {}); }

void DragHint::showDrag(eng::GameObject* from, eng::GameObject* to, eng::Vec3 grip,
                        eng::Vec3 drop) {
  from_ = from;
  to_ = to;
  grip_ = grip;
  drop_ = drop;
  circle_ = false;
  restart();
}

void DragHint::showCircle(eng::GameObject* around, bool counterClockwise) {
  from_ = around;
  to_ = nullptr;
  grip_ = drop_ = {};
  circle_ = true;
  counterClockwise_ = counterClockwise;
  restart();
}

void DragHint::placeTip(eng::Vec3 at) {
  gameObject().setPosition({at.x - kTip.x, at.y - kTip.y, 0});
}

void DragHint::setAlpha(float a) {
  if (auto* s = gameObject().GetComponent<eng::SpriteRenderer>()) s->color = {1, 1, 1, a};
}

double DragHint::showOnce() {
  if (!from_ || from_->destroyed() || !from_->activeInHierarchy()) return 0;
  if (!circle_ && (!to_ || to_->destroyed())) return 0;
  StartCoroutine(play(++generation_));
  return kFade + kMoveSeconds + kFade;
}

void DragHint::hideNow() {
  ++generation_;  // the running showing stops at its next step
  setAlpha(0);
}

eng::Routine DragHint::play(unsigned generation) {
  const eng::Vec3 start = from_->position() + grip_;
  const eng::Vec3 end = circle_ ? start : to_->position() + drop_;
  const double total = kFade + kMoveSeconds + kFade;
  if (gameObject().engine().reducedMotion()) {
    // With less motion the hand rests on what to take (at the screw's edge, for turning).
    placeTip(circle_ ? eng::Vec3{start.x + kCircleRadius, start.y, 0} : start);
    setAlpha(1);
    co_await eng::wait(total);
    if (generation == generation_) setAlpha(0);
    co_return;
  }
  for (double t = 0; t <= total + 1e-9; t += kFrame) {
    if (generation != generation_) co_return;
    const double move = std::clamp((t - kFade) / kMoveSeconds, 0.0, 1.0);
    const float eased = static_cast<float>(0.5 - 0.5 * std::cos(move * 3.14159265));
    if (circle_) {
      // Once round the screw, starting at its right.
      const float turn = (counterClockwise_ ? 1.0f : -1.0f) * eased * 6.2831853f;
      placeTip(
          {start.x + kCircleRadius * std::cos(turn), start.y + kCircleRadius * std::sin(turn), 0});
    } else {
      placeTip(start + (end - start) * eased);
    }
    const double fade = std::min(t / kFade, (total - t) / kFade);
    setAlpha(static_cast<float>(std::clamp(fade, 0.0, 1.0)));
    co_await eng::wait(kFrame);
  }
  if (generation == generation_) setAlpha(0);
}

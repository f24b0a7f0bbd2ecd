#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace eng {

TweenRef TweenRunner::add(Tween t) {
  tweens_.push_back(std::make_unique<Tween>(std::move(t)));
  return TweenRef(tweens_.back().get());
}

static float distanceFor(const Tween& t) {
  switch (t.prop) {
    case TweenProp::PositionX:
      return std::fabs(t.to.x - t.from.x);
    case TweenProp::PositionY:
      return std::fabs(t.to.y - t.from.y);
    case TweenProp::RotationZ:
      return std::fabs(t.to.z - t.from.z);
    default:
      return (t.to - t.from).length();
  }
}

void TweenRunner::begin(Tween& t) {
  GameObject& o = *t.target;
  switch (t.prop) {
    case TweenProp::Position:
    case TweenProp::PositionX:
    case TweenProp::PositionY:
      t.from = o.position();
      break;
    case TweenProp::LocalScale:
      t.from = o.localScale();
      break;
    case TweenProp::RotationZ:
      t.from = {0, 0, o.localRotationZ()};
      break;
    case TweenProp::Color:
      if (auto* s = o.GetComponent<SpriteRenderer>()) t.fromColor = s->color;
      break;
  }
  if (t.prop == TweenProp::LocalScale) {
    // Components that do not move keep their value for the whole tween.
    if (!t.axisX) t.to.x = t.from.x;
    if (!t.axisY) t.to.y = t.from.y;
    if (!t.axisZ) t.to.z = t.from.z;
  }
  if (t.speed > 0) t.duration = distanceFor(t) / t.speed;
  t.begun = true;
}

void TweenRunner::apply(Tween& t, float p) {
  GameObject& o = *t.target;
  float e = applyEase(t.ease, p);
  switch (t.prop) {
    case TweenProp::Position:
      o.setPosition(lerp(t.from, t.to, e));
      break;
    case TweenProp::PositionX: {
      Vec3 cur = o.position();
      cur.x = lerp(t.from.x, t.to.x, e);
      o.setPosition(cur);
      break;
    }
    case TweenProp::PositionY: {
      Vec3 cur = o.position();
      cur.y = lerp(t.from.y, t.to.y, e);
      o.setPosition(cur);
      break;
    }
    case TweenProp::LocalScale:
      o.setLocalScale(lerp(t.from, t.to, e));
      break;
    case TweenProp::RotationZ:
      o.setLocalRotationZ(lerp(t.from.z, t.to.z, e));
      break;
    case TweenProp::Color:
      if (auto* s = o.GetComponent<SpriteRenderer>()) s->color = lerp(t.fromColor, t.toColor, e);
      break;
  }
}

void TweenRunner::step(double dt) {
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed || t->paused || !t->target || t->target->destroyed()) continue;
    t->elapsed += dt;
    if (t->elapsed < t->delay) continue;
    if (!t->begun) begin(*t);
    double run = t->elapsed - t->delay;
    bool finished = false;
    float p;
    if (t->duration <= 0) {
      p = 1;
      finished = t->loops >= 0;
      if (t->loops < 0) run = 0;
    } else {
      // Passes completed so far; leftover time carries into the next pass.
      double passes = run / t->duration;
      long done = static_cast<long>(std::floor(passes));
      if (t->loops >= 0 && done >= t->loops) {
        finished = true;
        done = t->loops - 1;
        passes = t->loops;
      }
      double within = passes - done;
      bool backwards = t->loopType == LoopType::PingPong && (done % 2 == 1);
      p = static_cast<float>(std::min(1.0, within));
      if (backwards) p = 1 - p;
      if (finished && t->loopType == LoopType::PingPong && t->loops % 2 == 0) p = 0;
    }
    apply(*t, p);
    if (finished) {
      t->killed = true;
      if (t->complete) {
        auto fn = std::move(t->complete);
        fn();  // may add tweens; `t` stays valid (unique_ptr storage)
      }
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::unique_ptr<Tween>& t) { return t->killed; }),
                tweens_.end());
}

void TweenRunner::pause(GameObject* obj) {
  for (auto& t : tweens_)
    if (t->target == obj && t->family == TweenFamily::Tween) t->paused = true;
}

void TweenRunner::resume(GameObject* obj) {
  for (auto& t : tweens_)
    if (t->target == obj && t->family == TweenFamily::Tween) t->paused = false;
}

void TweenRunner::cancel(GameObject* obj, std::optional<TweenFamily> family) {
  for (auto& t : tweens_)
    if (t->target == obj && (!family || t->family == *family)) t->killed = true;
}

void TweenRunner::clear() { tweens_.clear(); }

void TweenRunner::forget(const GameObject* obj) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [obj](const std::unique_ptr<Tween>& t) { return t->target == obj; }),
                tweens_.end());
}

size_t TweenRunner::count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed; }));
}

bool TweenRunner::running() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](auto& t) {
    return !t->killed && !t->paused && t->target && !t->target->destroyed();
  });
}

size_t TweenRunner::countFor(const GameObject* obj) const {
  return static_cast<size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [obj](auto& t) { return !t->killed && t->target == obj; }));
}

std::vector<GameObject*> TweenRunner::targets() const {
  std::vector<GameObject*> out;
  for (auto& t : tweens_)
    if (!t->killed) out.push_back(t->target);
  return out;
}

namespace tween {
static TweenRef make(GameObject* obj, TweenProp prop, Vec3 to, double seconds) {
  if (!obj) return TweenRef(nullptr);
  Tween t;
  t.target = obj;
  t.prop = prop;
  t.to = to;
  t.duration = seconds;
  return obj->engine().tweens().add(std::move(t));
}
TweenRef move(GameObject* obj, Vec3 to, double s) { return make(obj, TweenProp::Position, to, s); }
TweenRef moveX(GameObject* obj, float x, double s) {
  return make(obj, TweenProp::PositionX, {x, 0, 0}, s);
}
TweenRef moveY(GameObject* obj, float y, double s) {
  return make(obj, TweenProp::PositionY, {0, y, 0}, s);
}
TweenRef scale(GameObject* obj, Vec3 to, double s) {
  return make(obj, TweenProp::LocalScale, to, s);
}
TweenRef scale(GameObject* obj, float u, double s) {
  return make(obj, TweenProp::LocalScale, {u, u, u}, s);
}
TweenRef color(GameObject* obj, Color to, double s) {
  auto r = make(obj, TweenProp::Color, {}, s);
  if (r.get()) r.get()->toColor = to;
  return r;
}
void pause(GameObject* obj) {
  if (obj) obj->engine().tweens().pause(obj);
}
void resume(GameObject* obj) {
  if (obj) obj->engine().tweens().resume(obj);
}
void cancel(GameObject* obj) {
  if (obj) obj->engine().tweens().cancel(obj, TweenFamily::Tween);
}
}  // namespace tween

namespace anim {
static void run(GameObject* obj, TweenProp prop, Vec3 to, bool ax, bool ay, bool az,
                const Params& p) {
  // Every use of this facility is decoration or a hint's bob: with less motion the object
  // keeps still where it is.
  if (!obj || obj->engine().reducedMotion()) return;
  Tween t;
  t.target = obj;
  t.prop = prop;
  t.family = TweenFamily::Anim;
  t.to = to;
  t.axisX = ax, t.axisY = ay, t.axisZ = az;
  t.ease = p.easeType;
  t.delay = p.delay;
  if (p.time >= 0)
    t.duration = p.time;
  else if (p.speed > 0)
    t.speed = p.speed;
  else
    t.duration = 1;
  t.loopType = p.loopType;
  t.loops = p.loopType == LoopType::None ? 1 : -1;
  obj->engine().tweens().add(std::move(t));
}
void MoveTo(GameObject* obj, const Params& p) {
  if (!obj || !p.position) return;
  run(obj, TweenProp::Position, *p.position, true, true, true, p);
}
void ScaleTo(GameObject* obj, const Params& p) {
  if (!obj) return;
  run(obj, TweenProp::LocalScale, {p.x.value_or(0), p.y.value_or(0), p.z.value_or(0)},
      p.x.has_value(), p.y.has_value(), p.z.has_value(), p);
}
void RotateTo(GameObject* obj, const Params& p) {
  if (!obj || !p.z) return;
  run(obj, TweenProp::RotationZ, {0, 0, *p.z}, false, false, true, p);
}
void Stop(GameObject* obj) {
  if (obj) obj->engine().tweens().cancel(obj, TweenFamily::Anim);
}
}  // namespace anim

}  // namespace eng

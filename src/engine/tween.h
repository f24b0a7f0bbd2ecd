#pragma once
// Tweens: move, horizontal and vertical move, scale, colour and rotation of one object over
// a duration, with delay, loops, completion steps, and pause/resume of an object's tweens.
// A tween belongs to its object and dies with it.
//
//   eng::tween::moveY(door, -0.61f, 1.0).onComplete([this] { ... });
//
// The path/value animation facility (eng::anim) runs on the same machinery but in its own
// family, so stopping one kind never stops the other.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"

namespace eng {

class GameObject;

enum class LoopType { None, Restart, PingPong };
enum class TweenProp { Position, PositionX, PositionY, LocalScale, Color, RotationZ };
enum class TweenFamily { Tween, Anim };

struct Tween {
  GameObject* target = nullptr;
  TweenProp prop = TweenProp::Position;
  TweenFamily family = TweenFamily::Tween;
  Vec3 to{};
  Color toColor{};
  // Which components of a scale tween move (the others keep their values).
  bool axisX = true, axisY = true, axisZ = true;
  double duration = 1;
  double delay = 0;
  double speed = 0;  // > 0: the duration is distance / speed, fixed when the tween begins
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::None;
  int loops = 1;  // passes to play; -1 without end
  std::function<void()> complete;

  // Run-time state.
  bool begun = false, paused = false, killed = false;
  double elapsed = 0;  // time spent, delay included
  Vec3 from{};
  Color fromColor{};
  int pass = 0;
};

// Builder handle returned by the tween calls.
class TweenRef {
 public:
  explicit TweenRef(Tween* t) : t_(t) {}
  TweenRef& delay(double s) {
    if (t_) t_->delay = s;
    return *this;
  }
  TweenRef& ease(Ease e) {
    if (t_) t_->ease = e;
    return *this;
  }
  // count: passes to play (-1 without end).
  TweenRef& loops(int count, LoopType type = LoopType::Restart) {
    if (t_) {
      t_->loops = count;
      t_->loopType = type;
    }
    return *this;
  }
  TweenRef& onComplete(std::function<void()> fn) {
    if (t_) t_->complete = std::move(fn);
    return *this;
  }
  Tween* get() const { return t_; }

 private:
  Tween* t_;
};

class TweenRunner {
 public:
  TweenRef add(Tween t);
  // Advances every tween that existed at the start of the step; tweens started by
  // completion steps begin with the next step.
  void step(double dt);
  void pause(GameObject* obj);
  void resume(GameObject* obj);
  void cancel(GameObject* obj, std::optional<TweenFamily> family = std::nullopt);
  void clear();
  // Drops every tween of a destroyed object at once.
  void forget(const GameObject* obj);
  size_t count() const;
  // Whether a step would move anything: a tween neither paused nor finished on a live object.
  bool running() const;
  size_t countFor(const GameObject* obj) const;
  // Every live tween's target, for invariant checks.
  std::vector<GameObject*> targets() const;

 private:
  void begin(Tween& t);
  void apply(Tween& t, float p);
  std::vector<std::unique_ptr<Tween>> tweens_;
};

namespace tween {
TweenRef move(GameObject* obj, Vec3 to, double seconds);
TweenRef moveX(GameObject* obj, float x, double seconds);
TweenRef moveY(GameObject* obj, float y, double seconds);
TweenRef scale(GameObject* obj, Vec3 to, double seconds);
TweenRef scale(GameObject* obj, float uniform, double seconds);
// Colour of the object's sprite.
TweenRef color(GameObject* obj, Color to, double seconds);
void pause(GameObject* obj);
void resume(GameObject* obj);
void cancel(GameObject* obj);
}  // namespace tween

// The path/value animation facility, driven by a table of named parameters:
//   eng::anim::MoveTo(arrow, {.position = Vec3{x, y - 0.2f, 0}, .easeType = Ease::OutSine,
//                             .time = 0.5, .loopType = LoopType::PingPong});
namespace anim {
struct Params {
  std::optional<Vec3> position;  // MoveTo target (world)
  std::optional<float> x, y, z;  // ScaleTo / RotateTo components; unset ones keep their value
  Ease easeType = Ease::OutQuad;
  double time = -1;   // seconds for one pass
  double speed = -1;  // units (or degrees) per second, used when time is not given
  double delay = 0;
  LoopType loopType = LoopType::None;
};
void MoveTo(GameObject* obj, const Params& p);
void ScaleTo(GameObject* obj, const Params& p);
void RotateTo(GameObject* obj, const Params& p);
void Stop(GameObject* obj);
}  // namespace anim

}  // namespace eng

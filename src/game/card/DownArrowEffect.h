#pragma once
#include "engine/engine.h"
#include "game/media/IdleHint.h"

// Bobs the hint arrow down and up (0.2 below where it starts, 0.5 s each way): a few bobs when
// the arrow comes to its place, a few more after idle seconds, then it points on, still, so a
// screen the child is looking at costs nothing. A new place starts it again.
class DownArrowEffect : public IdleHint {
 public:
  static constexpr int kBobs = 2;  // down and up, per showing

 protected:
  double showOnce() override;
  void hideNow() override;

 private:
  eng::Vec3 home_{};
  bool bobbing_ = false;
};

// The same bob sideways (0.2 to the right and back). No step of the game attaches it; a
// scene may, and the hint arrow's move removes it.
class LeftArrowEffect : public eng::Component {
 public:
  void Start() override;
};

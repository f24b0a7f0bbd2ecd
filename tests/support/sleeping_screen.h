#pragma once
// The engine driven as a front end that sleeps on still screens drives it: a 60 Hz step while a
// frame is needed, else one step straight to the next due time; after each step the frame is
// drawn only when its picture changed (nothing is really drawn: the frames are counted).
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/engine.h"
#include "frontends/render/draw_list.h"
#include "frontends/render/frame_gate.h"

namespace testing_support {

class SleepingScreen {
 public:
  // `step` runs one frame of the game (a driver's, or the engine's own step).
  SleepingScreen(eng::Engine& engine, std::function<void(double)> step)
      : engine_(engine), step_(std::move(step)) {}
  explicit SleepingScreen(eng::Engine& engine)
      : SleepingScreen(engine, [&engine](double dt) { engine.step(dt); }) {}

  bool needed() { return gate_.frameNeeded(engine_, scratch_); }
  // One step of `dt`; whether its frame was drawn.
  bool frame(double dt = 1.0 / 60) {
    step_(dt);
    render::buildDrawList(engine_, list_);
    if (!gate_.toDraw(list_)) return false;
    gate_.shown();
    return true;
  }
  int frames(int n) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) drawn += frame();
    return drawn;
  }
  // `seconds` of game time; the frames drawn.
  int run(double seconds) {
    const double end = engine_.time() + seconds;
    int drawn = 0;
    while (engine_.time() < end - 1e-9) {
      double dt = 1.0 / 60;
      if (!needed()) dt = std::min(engine_.nextDueTime(), end) - engine_.time();
      drawn += frame(dt);
    }
    return drawn;
  }
  // What the last frame showed.
  const render::DrawList& list() const { return list_; }

 private:
  eng::Engine& engine_;
  std::function<void(double)> step_;
  render::FrameGate gate_;
  render::DrawList list_, scratch_;
};

}  // namespace testing_support

// One frame step of the engine under load: objects with sprites, running tweens and timed
// routines. Run: build/default/bench/engine_frame (the cost per frame should grow linearly).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace {

class Ticker : public eng::Component {
 public:
  eng::Routine tick() {
    for (;;) {
      co_await eng::wait(0.25);
      ++ticks;
    }
  }
  void Start() override { StartCoroutine(tick()); }
  long ticks = 0;
};

class Spinner : public eng::Component {
 public:
  void Update() override { gameObject().rotate(1); }
};

void frameStep(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  const int routines = static_cast<int>(state.range(2));
  eng::Engine e(eng::EngineConfig{{}, {}, 1});
  e.camera().setScreen(720, 1080);
  e.addScene("Load", [&](eng::Scene& s) {
    for (int i = 0; i < objects; ++i) {
      auto* parent = i % 10 == 0 ? nullptr : s.roots().back();
      auto* o =
          s.create("obj" + std::to_string(i), parent, {float(i % 7) - 3, float(i % 11) - 5, 0});
      o->AddComponent<eng::SpriteRenderer>("star.svg", eng::Vec2{0.5f, 0.5f}, i % 50);
      if (i % 3 == 0) o->AddComponent<Spinner>();
      if (i < tweens) eng::tween::move(o, {1, 1, 0}, 2.0).loops(-1, eng::LoopType::PingPong);
      if (i < routines) o->AddComponent<Ticker>();
    }
  });
  e.loadSceneNow(0);
  e.step(1.0 / 60);
  for (auto _ : state) e.step(1.0 / 60);
  state.counters["objects"] = objects;
  state.counters["tweens"] = static_cast<double>(e.tweens().count());
  state.counters["routines"] = static_cast<double>(e.routineCount());
}

}  // namespace

BENCHMARK(frameStep)
    ->Args({300, 100, 20})
    ->Args({2000, 1000, 20})
    ->Args({4000, 2000, 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

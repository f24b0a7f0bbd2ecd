// The largest pay-out, 50000, spawns 500 notes over 1000 s of game time. Once they are all
// out, a frame of the withdrawal screen should cost about what it cost with one note: notes
// at rest are only pictures and must not make every frame slower.
//
// One game run per benchmark: the frame cost with one note is measured first, then the run
// goes on to the end of the pay-out and the frame cost there is measured by the benchmark
// loop. Counters: one_note_ns and end_ns (per frame, each over 5000 frames of the scene held
// still), ratio (end / one note), notes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/game.h"
#include "engine/game_object.h"
#include "frontends/headless/game_driver.h"
#include "game/shell/GameManager.h"

namespace {

int activeNotes(mm::GameDriver& g) {
  int n = 0;
  for (auto* o : g.engine().allObjects())
    if ((o->name() == "oneHundred" || o->name() == "fifty") && o->activeInHierarchy()) ++n;
  return n;
}

// Frames that let no game time pass, so the scene stays exactly as it is while measured.
double nsPerFrame(mm::GameDriver& g, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  g.frames(frames, 0.0);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / frames;
}

void BM_WithdrawalFrameAfter500Notes(benchmark::State& state) {
  mm::GameDriver::Options o;
  o.game = app::game();
  o.scene = "WithDrawal";
  mm::GameDriver g(o);
  GameManager::Instance()->IsCash = true;
  GameManager::Instance()->IsRecsipt = true;
  for (const char* key : {"key5", "key0", "key0", "key0", "key0", "keyEnter"}) g.tap(key);

  // The first note comes out 0.7 s after Enter and the second 2 s later: measure in between,
  // once its slide is under way.
  g.wait(0.8);
  if (activeNotes(g) != 1) state.SkipWithError("expected one note");
  const double oneNote = nsPerFrame(g, 5000);

  g.wait(1001);
  const int notes = activeNotes(g);
  if (notes != 500) state.SkipWithError("expected 500 notes");
  if (!g.find("slip")) state.SkipWithError("expected the slip");

  for (auto _ : state) g.frames(1);

  const double end = nsPerFrame(g, 5000);
  state.counters["one_note_ns"] = oneNote;
  state.counters["end_ns"] = end;
  state.counters["ratio"] = end / oneNote;
  state.counters["notes"] = notes;
}
BENCHMARK(BM_WithdrawalFrameAfter500Notes)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

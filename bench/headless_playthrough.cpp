// The whole game played headless, as the end-to-end play-through plays it: the committed
// scripts in docs/ (from a fresh data folder to the card screen, the login, the cash machine's
// lessons, the three vending machines) through the script mode, in this process. Everything
// the headless front end does counts: the script, every scene built and every frame stepped.
// Counters: us_per_frame, the process's CPU time over the frames stepped (the goal is 2 us or
// less in the release build); wall_us_per_frame, the same in wall-clock time (the settings'
// durable writes wait on the disk).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDocs = fs::path(MM_SOURCE_DIR) / "docs";
const char* const kScripts[] = {"play_fresh_to_login.script", "play_login.script",
                                "play_atm_lessons.script", "play_vending.script"};

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("mm-bench-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string scripts() {
  std::string all;
  for (const char* s : kScripts) {
    std::ifstream in(kDocs / s);
    all += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
  }
  return all;
}

void playThrough(benchmark::State& state) {
  const std::string text = scripts();
  double frames = 0, cpu = 0, wall = 0;
  int status = 0;
  for (auto _ : state) {
    const std::clock_t c0 = std::clock();
    const auto w0 = std::chrono::steady_clock::now();
    ScratchDir dir;
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path});
    std::istringstream in(text);
    std::ostringstream out;
    mm::ScriptRunner runner(d, out);
    status |= runner.run(in);
    frames += static_cast<double>(d.engine().frameCount());
    cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  }
  if (status != 0) state.SkipWithError("the play-through failed: a script command did not pass");
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = cpu * 1e6 / frames;
  state.counters["wall_us_per_frame"] = wall * 1e6 / frames;
}

}  // namespace

BENCHMARK(playThrough)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();

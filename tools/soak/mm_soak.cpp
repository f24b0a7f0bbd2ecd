// mm-soak: a small child at the screen for as long as you like (see tools/soak/README.md).
//
//   mm-soak [--seed S] [--seeds N] [--events N] [--minutes M] [--replay-until K]
//           [--trace-last T] [--data-dir DIR] [--finished] [--stay-in SCENE]
//
// Of several seeds, every other one (S+1, S+3, ...) starts as a child who has finished every
// lesson; --finished starts them all so.
//
// Exit status 0 when every run held, 1 on the first failure (with the line that replays it).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak.h"

namespace {
[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: mm-soak [--seed S] [--seeds N] [--events N] [--minutes M]\n"
               "               [--replay-until K] [--trace-last T] [--data-dir DIR] [--finished]\n"
               "               [--stay-in SCENE]\n");
  std::exit(2);
}

bool number(const char* s, long long& v) {
  char* end = nullptr;
  v = std::strtoll(s, &end, 10);
  return *s && *end == 0 && v >= 0;
}
}  // namespace

int main(int argc, char** argv) {
  mm::SoakOptions o;
  long long seeds = 1, traceLast = 20;
  double minutes = 0;
  bool allFinished = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--finished") {
      allFinished = true;
      continue;
    }
    if (i + 1 >= argc) usage();
    long long v = 0;
    const char* val = argv[++i];
    if (a == "--data-dir") {
      o.dataDir = val;
      continue;
    }
    if (a == "--stay-in") {
      o.stayIn = val;
      continue;
    }
    if (a == "--minutes") {
      char* end = nullptr;
      minutes = std::strtod(val, &end);
      if (*end || minutes < 0) usage();
      continue;
    }
    if (!number(val, v)) usage();
    if (a == "--seed")
      o.seed = static_cast<unsigned long long>(v);
    else if (a == "--seeds")
      seeds = v;
    else if (a == "--events")
      o.events = static_cast<long>(v);
    else if (a == "--replay-until")
      o.replayUntil = static_cast<long>(v);
    else if (a == "--trace-last")
      traceLast = v;
    else
      usage();
  }
  if (o.replayUntil >= 0) {
    seeds = 1;
    o.traceFrom = o.replayUntil - traceLast + 1;
    o.trace = [](long event, const std::string& what) {
      std::printf("event %ld: %s\n", event, what.c_str());
    };
  }
  const unsigned long long first = o.seed;
  long long totalEvents = 0, totalFrames = 0, totalGateTries = 0;
  double totalSeconds = 0;
  double budget = minutes * 60;
  auto start = std::chrono::steady_clock::now();
  for (long long k = 0; k < seeds; ++k) {
    o.seed = first + static_cast<unsigned long long>(k);
    o.finishedGame = allFinished || k % 2 == 1;
    if (budget > 0) {
      std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      if (spent.count() >= budget) break;
      o.maxWallSeconds = budget - spent.count();
    }
    auto r = mm::runSoak(o);
    totalEvents += r.events;
    totalFrames += static_cast<long long>(r.frames);
    totalGateTries += r.gateTries;
    totalSeconds += r.gameSeconds;
    std::string scenes;
    for (auto& [name, n] : r.sceneEntries) scenes += " " + name + "=" + std::to_string(n);
    std::string progress;
    for (auto& p : r.progress) progress += " " + p;
    std::printf(
        "seed %llu%s: %ld events, %llu frames, %.0f s of play, %d restarts\n  entered:%s\n"
        "  progress:%s\n  answers tried at the grown-ups' gate: %ld\n",
        o.seed, o.finishedGame ? " (finished game)" : "", r.events, r.frames, r.gameSeconds,
        r.restarts, scenes.c_str(), progress.empty() ? " none" : progress.c_str(), r.gateTries);
    for (auto& line : r.errorLines) std::printf("  error line: %s\n", line.c_str());
    if (r.failure) {
      std::printf("FAIL seed %llu event %ld (frame %llu, scene %s): %s\n  replay: %s\n", o.seed,
                  r.failure->event, r.failure->frame, r.failure->scene.c_str(),
                  r.failure->what.c_str(), mm::replayCommand(o, *r.failure).c_str());
      return 1;
    }
    std::fflush(stdout);
  }
  std::printf("held: %lld events, %lld frames, %.0f s of play, %lld answers tried at the gate\n",
              totalEvents, totalFrames, totalSeconds, totalGateTries);
  return 0;
}

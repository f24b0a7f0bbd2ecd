#pragma once
// The soak: a small child at the screen for a long time. Seeded random input (taps anywhere,
// presses held and let go, straight and circling drags, hammering taps, taps on the buttons
// that are there, the back key, scene loads, restarts of the program) with random frame
// times, and after every frame the checks that the game is still whole and the child's
// progress still there. Runs of the same seed are the same run, so a failure replays.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace mm {

struct SoakOptions {
  unsigned long long seed = 1;
  long events = 100000;
  // Stop after this event (counted from 0) even if more were asked for; -1: run them all.
  long replayUntil = -1;
  // Events whose description goes to `trace` (from this one on); -1: none.
  long traceFrom = -1;
  std::function<void(long event, const std::string& what)> trace;
  // The settings folder; empty makes a fresh one under the temp folder and removes it after.
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;  // empty: found as the game finds it
  // Stop early after this much wall time (0: no limit); the result says how far it got.
  double maxWallSeconds = 0;
  // Called on every start of the program, after the game is installed (tests add scenes).
  std::function<void(eng::Engine&)> onBoot;
  // Chance in a thousand, per event, that the program is ended and started again.
  int restartPerMille = 2;
  // Start as a child who has finished every lesson: before the first start the settings file
  // holds every progress key, so that every scene opens by play and every key is watched.
  bool finishedGame = false;
  // Keep the child in this scene (empty: every scene): each load, by play or direct, and each
  // start of the program comes back to it. The grown-ups' gate's long run uses "ParentsArea".
  std::string stayIn;
};

struct SoakFailure {
  long event = -1;
  unsigned long long frame = 0;
  std::string scene;
  std::string what;
};

struct SoakResult {
  long events = 0;  // events played
  unsigned long long frames = 0;
  double gameSeconds = 0;
  int restarts = 0;
  std::map<std::string, long> sceneEntries;  // how often each scene was entered
  std::map<std::string, size_t> maxObjects;  // most objects seen right after entering it
  std::vector<std::string> progress;         // progress keys set by the end
  std::vector<std::string> errorLines;       // distinct error lines of the game's log
  long gateTries = 0;                        // answers tried at the grown-ups' gate
  std::optional<SoakFailure> failure;
};

SoakResult runSoak(const SoakOptions& options);

// The command line that replays a failure up to its event.
std::string replayCommand(const SoakOptions& options, const SoakFailure& f);

}  // namespace mm

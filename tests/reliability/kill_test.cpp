// Crash-safe progress: programs that write stored settings are killed with SIGKILL at random
// moments, and after every kill the settings file must parse and hold every write that had
// completed (the programs say each completed write on standard output, flushed).
//
// The suite runs a short round; MM_KILL_ROUNDS=N runs N kills of each program instead (see
// tools/soak/README.md).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::ChildProcess;

namespace {

int rounds(int inSuite) {
  if (const char* env = std::getenv("MM_KILL_ROUNDS"); env && std::atoi(env) > 0)
    return std::atoi(env);
  return inSuite;
}

struct AfterKill {
  std::string problem;  // empty: the file is whole
  std::map<std::string, nlohmann::json> values;
};

// Reads the settings file the way the game does and as plain JSON.
AfterKill inspect(const fs::path& dir) {
  AfterKill out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("damaged") != std::string::npos)
      out.problem = "the game had to keep a damaged file aside: " + e.path().string();
  fs::path file = dir / eng::Settings::kFileName;
  if (!fs::exists(file)) return out;
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.problem = "the settings file does not parse: '" + ss.str() + "'";
    return out;
  }
  for (auto& [k, v] : j.items()) out.values[k] = v;
  eng::Log log;
  eng::Settings s(dir, log);
  if (!log.take().empty()) out.problem = "the game could not read the settings file";
  return out;
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

// A kill keeps the page cache, so what a kill can break is the order of the steps of a write
// (temporary file, rename), not whether they reached the disk; a memory-backed folder shows
// that as well and lets many more writes fit between kills.
class KillDir {
 public:
  KillDir() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) {
      path_ = fs::path("/dev/shm") /
              ("mm-kill-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
      fs::create_directories(path_);
    } else {
      temp_ = std::make_unique<testing_support::TempDir>();
      path_ = temp_->path();
    }
  }
  ~KillDir() {
    std::error_code ec;
    if (!temp_) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
  std::unique_ptr<testing_support::TempDir> temp_;
};

}  // namespace

TEST(KillSafety, AWriterKilledAtRandomMomentsNeverLosesACompletedWrite) {
  ignoreBrokenPipes();
  KillDir dir;
  std::mt19937 rng(20261223);
  // What each key held at the latest completed write (values only grow, see the writer).
  std::map<std::string, long> atLeast;
  std::set<std::string> progress;
  const int kills = rounds(1000);
  long completed = 0, lost = 0, midWrite = 0;
  for (int k = 0; k < kills; ++k) {
    ChildProcess writer({MM_PREFS_WRITER, dir.path().string()});
    ASSERT_TRUE(writer.started());
    std::vector<std::string> lines;
    // Now and then during start-up, mostly in the middle of the write loop.
    if (rng() % 5 != 0) {
      ASSERT_TRUE(writer.waitFor("loaded", 20, lines)) << "kill " << k;
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    }
    writer.kill(SIGKILL);
    writer.drain();
    for (auto& l : writer.takeLines()) lines.push_back(l);
    for (auto& l : lines) {
      std::istringstream ss(l);
      std::string kind, key, value;
      ss >> kind >> key >> value;
      if (kind == "loaded") {
        ASSERT_EQ(key, "0") << "kill " << k << ": the writer found a damaged file";
      }
      if (kind != "int" && kind != "str") continue;
      ++completed;
      if (value == "true")
        progress.insert(key);
      else
        atLeast[key] = std::max(atLeast[key], std::stol(value));
    }
    midWrite += !testing_support::temporaries(dir.path()).empty();
    auto after = inspect(dir.path());
    ASSERT_EQ(after.problem, "") << "kill " << k;
    for (auto& [key, v] : atLeast) {
      auto it = after.values.find(key);
      bool kept = it != after.values.end() &&
                  (it->second.is_number_integer() ? it->second.get<long>()
                                                  : std::stol(it->second.get<std::string>())) >= v;
      if (!kept) {
        ++lost;
        ADD_FAILURE() << "kill " << k << ": " << key << " lost its write of " << v;
      }
    }
    for (auto& key : progress)
      if (!after.values.count(key) || after.values[key] != "true") {
        ++lost;
        ADD_FAILURE() << "kill " << k << ": progress key " << key << " lost";
      }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(completed, kills);  // the kills landed among writes, not only before them
  RecordProperty("kills", kills);
  RecordProperty("completedWrites", static_cast<int>(completed));
  RecordProperty("killedMidWrite", static_cast<int>(midWrite));
  std::printf(
      "kills %d, completed writes %ld, killed with a temporary file left %ld, keys lost %ld\n",
      kills, completed, midWrite, lost);
}

namespace {
// Three ways through the real game that write progress keys, as script-mode lines; each
// ends with `prefs`, whose answer lists every value written so far.
const char* const kPlays[] = {
    "scene Statement\nwait 7.5\ntap nextButton\nprefs\n",
    "scene BalanceInquiry\nwait 7.5\ntap nextButton\nprefs\n",
    "scene FastCash\nwait 1\ntap amount100\nwait 10\ntap nextButton\nprefs\n",
};
}  // namespace

TEST(KillSafety, TheRealGameKilledWhilePlayingKeepsItsProgress) {
  ignoreBrokenPipes();
  std::mt19937 rng(1225);
  const int kills = rounds(100);
  // The kills land within the time a run takes to get to its first progress report on this
  // machine now (a sanitizer build on a busy machine is many times slower than a plain one).
  long window = 150000;
  {
    KillDir calibration;
    ChildProcess game(
        {MM_GAME_BINARY, "--headless", "--data-dir", calibration.path().string(), "--script", "-"});
    auto t0 = std::chrono::steady_clock::now();
    game.send(kPlays[0]);
    std::vector<std::string> seen;
    ASSERT_TRUE(game.waitFor("{\"prefs\"", 120, seen));
    auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    window = std::max(window, static_cast<long>(us) * 3 / 2);
  }
  long lost = 0, reported = 0;
  std::unique_ptr<KillDir> dir;
  std::map<std::string, nlohmann::json> written;
  for (int k = 0; k < kills; ++k) {
    // A fresh install every few runs, so that the kills keep landing among first writes.
    if (k % 4 == 0) {
      dir = std::make_unique<KillDir>();
      written.clear();
    }
    ChildProcess game(
        {MM_GAME_BINARY, "--headless", "--data-dir", dir->path().string(), "--script", "-"});
    ASSERT_TRUE(game.started());
    std::string script;
    for (int i = 0; i < 3; ++i) script += kPlays[rng() % 3];
    game.send(script);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(rng()) % window));
    game.kill(SIGKILL);
    game.drain();
    for (auto& l : game.takeLines()) {
      auto j = nlohmann::json::parse(l, nullptr, false);
      if (!j.is_object() || !j.contains("prefs")) continue;
      ++reported;
      for (auto& [key, v] : j["prefs"].items()) written[key] = v;
    }
    auto after = inspect(dir->path());
    ASSERT_EQ(after.problem, "") << "kill " << k;
    for (auto& [key, v] : written) {
      if (key.rfind("lvl", 0) != 0 && key != "unlock") continue;  // progress keys only grow
      if (!after.values.count(key) || after.values[key] != v) {
        ++lost;
        ADD_FAILURE() << "kill " << k << ": " << key << " = " << v << " lost";
      }
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(reported, 0);  // some runs got far enough to report their writes
  std::printf("kills %d, progress reports read %ld, keys lost %ld\n", kills, reported, lost);
}

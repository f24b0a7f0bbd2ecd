// Two copies of the game on one data folder at once (a second window opened by mistake, two
// accounts sharing a folder): whatever either copy earned is in the file when both are done.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "child_process.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::ChildProcess;

namespace {

std::map<std::string, nlohmann::json> fileValues(const fs::path& dir) {
  auto j = nlohmann::json::parse(testing_support::slurp(dir / "settings.json"), nullptr, false);
  std::map<std::string, nlohmann::json> out;
  if (j.is_object())
    for (auto& [k, v] : j.items()) out[k] = v;
  return out;
}

bool isProgress(const std::string& key) { return key.rfind("lvl", 0) == 0 || key == "unlock"; }

}  // namespace

TEST(TwoCopies, TwoGamesPlayingDifferentLessonsOnOneFolderKeepEverythingEitherEarned) {
  std::signal(SIGPIPE, SIG_IGN);
  // Each copy's lessons, then `prefs`, whose answer lists what that copy holds at the end.
  const std::string plays[2] = {
      "scene Statement\nwait 7.5\ntap nextButton\nwait 0.5\n"
      "scene FastCash\nwait 1\ntap amount100\nwait 10\ntap nextButton\nwait 0.5\nprefs\n",
      "scene AtmLogin\nwait 1\nscene BalanceInquiry\nwait 7.5\ntap nextButton\nwait 0.5\n"
      "scene Chocolate\nwait 0.5\nprefs\n"};
  const std::set<std::string> mustHave = {"lvl4", "lvl5", "lvl7", "unlock"};
  for (int round = 0; round < 3; ++round) {
    testing_support::TempDir dir;
    std::vector<std::unique_ptr<ChildProcess>> games;
    for (int i = 0; i < 2; ++i)
      games.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
          MM_GAME_BINARY, "--headless", "--data-dir", dir.path().string(), "--script", "-"}));
    for (int i = 0; i < 2; ++i) games[size_t(i)]->send(plays[i]);
    std::map<std::string, nlohmann::json> earned;
    for (auto& g : games) {
      ASSERT_EQ(g->finishWithin(120), 0) << "round " << round;
      for (auto& l : g->takeLines()) {
        auto j = nlohmann::json::parse(l, nullptr, false);
        ASSERT_FALSE(j.is_object() && j.contains("error")) << l;
        if (j.is_object() && j.contains("prefs"))
          for (auto& [k, v] : j["prefs"].items())
            if (isProgress(k)) earned[k] = v;
      }
    }
    for (auto& k : mustHave) EXPECT_TRUE(earned.count(k)) << "round " << round << ": " << k;
    auto file = fileValues(dir.path());
    for (auto& [k, v] : earned)
      EXPECT_EQ(file[k], v) << "round " << round << ": " << k << " lost from the file";
    EXPECT_TRUE(testing_support::keptAside(dir.path()).empty());
    EXPECT_TRUE(testing_support::temporaries(dir.path()).empty());
  }
}

TEST(TwoCopies, TwoWritersSavingAsFastAsTheyCanBothKeepSaving) {
  // Both write the same keys as often as they can: neither may stop saving, and every
  // progress key that either wrote is in the file.
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  ChildProcess a({MM_PREFS_WRITER, dir.path().string(), "100"}),
      b({MM_PREFS_WRITER, dir.path().string(), "100"});
  std::set<std::string> progress;
  for (ChildProcess* w : {&a, &b}) {
    EXPECT_EQ(w->finishWithin(120), 0) << "a writer stopped saving";
    for (auto& l : w->takeLines()) {
      std::istringstream ss(l);
      std::string kind, key, value;
      ss >> kind >> key >> value;
      if (kind == "str" && value == "true") progress.insert(key);
      EXPECT_NE(kind, "not") << l;
    }
  }
  EXPECT_FALSE(progress.empty());
  auto file = fileValues(dir.path());
  for (auto& k : progress) EXPECT_EQ(file[k], "true") << k;
  eng::Log log;
  eng::Settings s(dir.path(), log);
  EXPECT_TRUE(log.take().empty());
}

TEST(TwoCopies, ALockHeldByAnotherCopyNeitherStopsTheGameNorIsWrittenPast) {
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "settings.json";
  int lock = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  ChildProcess game(
      {MM_GAME_BINARY, "--headless", "--data-dir", dir.path().string(), "--script", "-"});
  // Two lessons and a PIN change while the other copy holds the lock.
  game.send(
      "scene Statement\nwait 7.5\ntap nextButton\nwait 0.5\nscene BalanceInquiry\nwait 7.5\n"
      "tap nextButton\nwait 0.5\nprefs\n");
  std::vector<std::string> seen;
  ASSERT_TRUE(game.waitFor("{\"prefs\"", 60, seen));
  EXPECT_FALSE(fs::exists(file)) << "written without the lock";
  ::flock(lock, LOCK_UN);
  game.send("wait 1\nlog\n");
  EXPECT_EQ(game.finishWithin(60), 0);
  auto values = fileValues(dir.path());
  EXPECT_EQ(values["lvl5"], "true");
  EXPECT_EQ(values["lvl7"], "true");
  EXPECT_EQ(values["unlock"], 1);
  std::string all = game.takeAll();
  for (auto& l : seen) all += l + "\n";
  size_t said = 0;
  for (size_t at = 0; (at = all.find("holds", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, 1u) << "said once\n" << all;
  ::close(lock);
}

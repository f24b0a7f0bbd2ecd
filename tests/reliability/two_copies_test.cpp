// Two copies of the game on one data folder at once (a second window opened by mistake, two
// accounts sharing a folder): whatever either copy earned is in the file when both are done.
#include <gtest/gtest.h>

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

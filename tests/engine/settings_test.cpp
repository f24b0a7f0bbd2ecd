// Stored settings: persistence and what a damaged or unwritable place does.
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/log.h"
#include "support/files.h"
#include "support/temp_dir.h"

using eng::Log;
using eng::Settings;
namespace fs = std::filesystem;

TEST(Settings, ValuesSurviveARestartAndMissingKeysReadEmptyOrZero) {
  testing_support::TempDir dir;
  Log log;
  {
    Settings s(dir.path(), log);
    EXPECT_EQ(s.GetString("lvl2"), "");
    EXPECT_EQ(s.GetInt("unlock"), 0);
    EXPECT_FALSE(s.HasKey("ConsentSet"));
    s.SetString("lvl2", "true");
    s.SetString("pinNumber", "0042");
    s.SetInt("unlock", 1);
  }
  Settings again(dir.path(), log);
  EXPECT_EQ(again.GetString("lvl2"), "true");
  EXPECT_EQ(again.GetString("pinNumber"), "0042");
  EXPECT_EQ(again.GetInt("unlock"), 1);
  EXPECT_EQ(again.GetInt("lvl2"), 0);  // a string key read as an integer
  EXPECT_TRUE(log.take().empty());
  EXPECT_TRUE(testing_support::temporaries(dir.path()).empty());
}

TEST(Settings, ADamagedFileIsKeptAsideAndTheGameStartsFromDefaults) {
  const std::string cases[] = {"",        "{\"lvl2\": \"tr", std::string("\x00\xff\x13garbage", 10),
                               "[1,2,3]", "{\"lvl2\": 3.5}", "{\"unlock\": 99999999999}"};
  for (const auto& content : cases) {
    testing_support::TempDir dir;
    { std::ofstream(dir.path() / "settings.json", std::ios::binary) << content; }
    Log log;
    Settings s(dir.path(), log);
    EXPECT_EQ(s.GetString("lvl2"), "") << content;
    auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u) << content;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1) << content;
    s.SetString("lvl2", "true");  // a fresh file is written beside the kept one
    Settings again(dir.path(), log);
    EXPECT_EQ(again.GetString("lvl2"), "true");
  }
}

TEST(Settings, AFolderThatCannotBeWrittenPlaysOnInMemoryWithOneErrorLine) {
  testing_support::TempDir dir;
  fs::path blocked = dir.path() / "blocked";
  std::ofstream(blocked) << "a file where the folder should be";
  Log log;
  Settings s(blocked, log);
  s.SetString("lvl2", "true");
  s.SetString("lvl3", "true");
  EXPECT_EQ(s.GetString("lvl3"), "true");
  EXPECT_EQ(log.take().size(), 1u);
}

TEST(Settings, AFolderWhereTheFileShouldBeIsNeverTouched) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "settings.json" / "inside");
  Log log;
  Settings s(dir.path(), log);
  s.SetInt("unlock", 1);
  EXPECT_EQ(log.take().size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir.path() / "settings.json" / "inside"));
}

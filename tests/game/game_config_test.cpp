// The game's settings file: what it may hold and what a bad one does.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "game/shell/GameConfig.h"
#include "support/temp_dir.h"

TEST(GameConfig, ReadsTheFileAndFallsBackToBuiltInValuesWithOneLine) {
  struct Case {
    const char* content;  // null: no file at all
    const char* pin;
    size_t interstitials;
    size_t logLines;
  };
  const Case cases[] = {
      {R"({"defaultPin":"1234","interstitialIds":["a","b",7]})", "1234", 2, 0},
      {R"({"defaultPin":""})", "7395", 0, 1},
      {R"({"defaultPin":"12a4"})", "7395", 0, 1},
      {R"({"defaultPin":"73951"})", "7395", 0, 1},
      {"not json", "7395", 0, 1},
      {nullptr, "7395", 0, 1},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    auto file = dir.path() / "game.json";
    if (c.content) std::ofstream(file) << c.content;
    eng::Log log;
    GameConfig::load(file, log);
    EXPECT_EQ(GameConfig::get().defaultPin, c.pin) << (c.content ? c.content : "(none)");
    EXPECT_EQ(GameConfig::get().interstitialIds.size(), c.interstitials);
    EXPECT_EQ(log.take().size(), c.logLines);
  }
  GameConfig::get() = GameConfig();
}

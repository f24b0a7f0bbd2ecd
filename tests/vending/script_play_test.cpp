// The committed play-through: the script mode plays the three machines from the vending menu.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "support/temp_dir.h"

TEST(VendingScript, PlaysAllThreeMachinesInOrderEachUnlockingTheNext) {
  const auto script =
      std::filesystem::path(MM_SOURCE_ASSETS).parent_path() / "docs" / "vend_play_all.txt";
  std::ifstream in(script);
  ASSERT_TRUE(in) << script;
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "VendingMenu"});
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  EXPECT_EQ(runner.run(in), 0) << out.str();

  std::vector<std::string> scenes;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) {
    auto j = nlohmann::json::parse(l);
    if (j.contains("scene")) scenes.push_back(j["scene"]);
  }
  const std::vector<std::string> expected{"VendingMenu", "Chocolate", "VendingMenu", "CupCake",
                                          "VendingMenu", "Food",      "VendingMenu"};
  EXPECT_EQ(scenes, expected);
  EXPECT_EQ(d.engine().settings().GetString("lvl9"), "true");
  EXPECT_EQ(d.engine().settings().GetString("lvl10"), "true");
}

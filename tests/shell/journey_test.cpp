// Whole journeys: the script mode from a fresh data folder to the PIN keypad, and every button
// of the shell's screens pressed in turn with the offline house ads, each screen also opened
// on its own.
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "frontends/headless/script_runner.h"
#include "shell_fixture.h"

TEST(ShellJourney, TheScriptModeGoesFromAFreshFolderThroughThePolicyAndPlayToTheLogin) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  std::istringstream in(
      "frames 70\n"
      "tap PolicyButton\n"
      "tap playButton\n"
      "wait 3.5\n"
      "tap atmButton\n"
      "wait 3.5\n"
      "status\n"
      "prefs\n");
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  EXPECT_EQ(runner.run(in), 0) << out.str();
  std::istringstream lines(out.str());
  std::string status, prefs;
  std::getline(lines, status);
  std::getline(lines, prefs);
  EXPECT_EQ(nlohmann::json::parse(status)["scene"], "AtmLogin");
  EXPECT_EQ(nlohmann::json::parse(prefs)["prefs"]["PolicyOff"], 100);
}

TEST(ShellJourney, EveryButtonOfTheShellScreensCanBePressedInAnyScreenOpenedOnItsOwn) {
  for (const char* scene : {"MainMenu", "Selection", "AdTest"}) {
    SCOPED_TRACE(scene);
    testing_support::TempDir dir;
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = std::string(scene)});
    d.frames(70);
    std::vector<std::string> names;
    for (auto* o : d.engine().allObjects())
      if (o->GetComponent<eng::Button>() && o->name() != "yesButton") names.push_back(o->name());
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
      if (d.sceneName() != scene) d.loadScene(scene);
      d.tap(name);  // some are hidden or covered at this moment: a miss is fine, a crash is not
      d.frames(30);
      d.back();
      // A house panel or prompt that opened is closed the way a child would.
      for (const char* close : {"adCloseButton", "rateLaterButton", "noButton", "PolicyButton"})
        if (d.find(close)) d.tap(close);
    }
    d.wait(5);
    EXPECT_FALSE(d.engine().quitRequested());
  }
}

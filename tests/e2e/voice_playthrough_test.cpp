// The whole game played in each of the six languages from a fresh data folder: every
// instruction whose text comes into view is spoken, in that language, with no clip missing.
// (A child who acts at once cuts the voice off with the next instruction; the scripts act at
// once, so this player waits for the voice before each touch, and, having waited, closes a
// panel that has come up over the screen meanwhile, as the child would before going on.)
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "game/media/VoicePlayer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
const fs::path kDocs = fs::path(MM_SOURCE_ASSETS).parent_path() / "docs";

TEST(VoicePlaythrough, EveryInstructionOnScreenIsSpokenInEveryLanguage) {
  std::string script;
  for (const char* f :
       {"play_fresh_to_login.script", "play_login.script", "play_atm_lessons.script",
        "play_vending.script", "play_pin_change.script"}) {
    std::ifstream in(kDocs / f);
    ASSERT_TRUE(in) << f;
    std::stringstream ss;
    ss << in.rdbuf();
    script += ss.str();
  }
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    testing_support::TempDir dir;
    mm::GameDriver::Options o;
    o.game = app::game();
    o.dataDir = dir.path();
    o.language = lang;
    mm::GameDriver game(o);
    std::set<std::string> spoken;
    std::istringstream in(script);
    std::ostringstream out;
    mm::ScriptRunner runner(game, out);
    auto hear = [&] {
      for (auto& e : game.takeSounds())
        if (e.start && !e.voice.empty()) {
          spoken.insert(e.voice);
          EXPECT_EQ(e.clip.rfind("voice/" + lang + "/", 0), 0u) << e.clip;
        }
    };
    auto listen = [&] {
      game.wait(0.11);  // the voice looks over the screen ten times a second
      while (VoicePlayer::instance && VoicePlayer::instance->speaking()) game.frames(1);
      hear();
    };
    // Line by line, so the sounds are read before the engine's queue of them fills; and like
    // a child who listens, the player lets the voice finish before touching the next thing.
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("tap ", 0) == 0 || line.rfind("press ", 0) == 0 || line == "back") {
        listen();
        // An ad or the rate prompt that came up while the child listened is closed first.
        for (const char* close : {"adCloseButton", "rateLaterButton"})
          if (game.engine().Find(close) && line != std::string("tap ") + close) {
            ASSERT_TRUE(runner.runLine(std::string("tap ") + close)) << lang << ": " << close;
            game.wait(0.5);
            listen();
          }
      }
      ASSERT_TRUE(runner.runLine(line)) << lang << ": " << line;
      hear();
    }
    EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << lang << out.str();
    ASSERT_TRUE(VoicePlayer::instance);
    const auto& seen = VoicePlayer::instance->seen();
    EXPECT_GT(seen.size(), 20u) << lang;
    // A message that is only its amount ("{{amount}}") is heard as the amount's own clips.
    auto wordless = [&](const std::string& id) {
      const std::string* text = game.engine().catalog().find(lang, id);
      return text && std::regex_replace(*text, std::regex(R"(\{\{[^}]*\}\}|\W)"), "").empty();
    };
    for (const auto& id : seen)
      EXPECT_TRUE(spoken.count(id) || wordless(id)) << lang << ": " << id << " unspoken";
    for (const auto& line : game.engine().log().all())
      EXPECT_EQ(line.find("Voice clip"), std::string::npos) << lang << ": " << line;
  }
}

}  // namespace

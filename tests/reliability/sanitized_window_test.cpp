// The real window on a virtual display, played by a script through a few scenes and quit:
// it must end with status 0. In the sanitizer build that means no leak, no memory error and
// no undefined behaviour anywhere in the game (the system libraries' own leaks are listed in
// tools/sanitizers/lsan.supp, which the asan preset hands to LeakSanitizer).
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(SanitizedWindow, AScriptedPlayInARealWindowEndsCleanly) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "no xvfb-run (scripts/setup installs it)";
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  const fs::path script = dir.path() / "play.script";
  testing_support::spit(script,
                        "wait 1\n"
                        "tap playButton\n"
                        "wait 1\n"
                        "scene AtmLogin\n"
                        "press atm_card\n"
                        "move 1.8 -2.6\n"
                        "move card_slot\n"
                        "release\n"
                        "wait 1.6\n"
                        "tap key7\ntap key3\ntap key9\ntap key5\ntap keyEnter\n"
                        "wait 0.5\n"
                        "status\n"
                        "scene Chocolate\n"
                        "wait 0.5\n"
                        "tap coinButton\n"
                        "wait 2.6\n"
                        "tap A\ntap 1\ntap okButton\n"
                        "wait 2\n"
                        "scene FastCash\n"
                        "wait 1\n"
                        "tap amount100\n"
                        "wait 2\n"
                        "status\n"
                        "quit\n");
  reliability::ChildProcess game({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 800x1200x24",
                                  "/usr/bin/env", "SDL_AUDIODRIVER=dummy", "/bin/sh", "-c",
                                  "exec \"$0\" \"$@\" 2>&1", MM_GAME_BINARY, "--window", "360x540",
                                  "--data-dir", (dir.path() / "data").string(), "--script",
                                  script.string()});
  int status = game.finishWithin(300);
  std::string out = game.takeAll();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
  EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
  EXPECT_NE(out.find("\"scene\":\"AtmOptions\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"scene\":\"FastCash\""), std::string::npos) << out;
}

// The real program where its surroundings are against it: a file-size limit, no home folder,
// assets that are folders, links to endless devices or huge files, and a stop signal at any
// moment. Each ends in one line and play going on (or a prompt, clean end), never a hang,
// a crash or a machine filled up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "game_files.h"
#include "game_run.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::ChildProcess;
using reliability::command;
using reliability::copyAssets;
using reliability::GameRun;
using reliability::linesWith;
using reliability::run;

TEST(HostilePlaces, AFileSizeLimitIsAFullDiskNotAKill) {
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  ChildProcess game({"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\" \"$@\"", MM_GAME_BINARY,
                     "--headless", "--data-dir", dir.path().string(), "--script", "-"});
  game.send("scene Statement\nwait 7.5\ntap nextButton\nwait 1\nlog\nstatus\n");
  EXPECT_EQ(game.finishWithin(60), 0);
  std::string out = game.takeAll();
  EXPECT_EQ(linesWith(out, "cannot write"), 1) << out;
  EXPECT_EQ(linesWith(out, "\"scene\""), 1) << "play did not go on\n" << out;
}

TEST(HostilePlaces, WithNowhereToKeepProgressTheGameSaysSoAndWhereItLooked) {
  testing_support::TempDir dir;
  const fs::path notAFolder = dir.path() / "a-file";
  testing_support::spit(notAFolder, "x");
  struct Case {
    const char* what;
    std::vector<std::string> env;
    std::string looked;  // what the line must name
  };
  const Case cases[] = {
      {"no HOME", {"-u", "HOME", "-u", "XDG_DATA_HOME"}, "HOME"},
      {"XDG_DATA_HOME a file", {"XDG_DATA_HOME=" + notAFolder.string()}, notAFolder.string()}};
  for (const auto& c : cases) {
    GameRun r = run(c.env, {"--window", "360x540", "--frames", "30"});
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
    EXPECT_EQ(linesWith(r.out, "progress will not be kept"), 1) << c.what << "\n" << r.out;
    EXPECT_EQ(linesWith(r.out, c.looked), 1) << c.what << "\n" << r.out;
  }
}

TEST(HostilePlaces, AssetsThatAreFoldersEndlessOrHugeCostOneLineEach) {
  struct Case {
    const char* what;
    const char* file;  // under assets/
    const char* kind;  // "folder", "zero" (a link to /dev/zero), "huge", "fifo"
    const char* why;   // what the file's line says
    bool headless = false;
  };
  const Case cases[] = {
      {"game settings a folder, headless", "config/game.json", "folder", "a folder", true},
      {"game settings a folder", "config/game.json", "folder", "a folder"},
      {"game settings a FIFO", "config/game.json", "fifo", "not a plain file"},
      {"a picture linked to /dev/zero", "sprites/btn_primary.svg", "zero", "not a plain file"},
      {"a picture of 57 MB", "sprites/shell_menu_friends.svg", "huge", "too large"},
      {"the music linked to /dev/zero", "sounds/bgMusic.ogg", "zero", "not a plain file"},
      {"a picture that is a FIFO", "sprites/btn_primary.svg", "fifo", "not a plain file"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir tmp;
    fs::path assets = copyAssets(tmp.path());
    fs::path file = assets / c.file;
    fs::remove(file);
    std::string kind = c.kind;
    if (kind == "folder") {
      fs::create_directories(file / "inside");
    } else if (kind == "zero") {
      fs::create_symlink("/dev/zero", file);
    } else if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      testing_support::spit(file, "<svg xmlns=\"http://www.w3.org/2000/svg\">");
      fs::resize_file(file, 57u << 20);  // sparse: no disk used
    }
    std::vector<std::string> args = {"--assets", assets.string(), "--data-dir",
                                     (tmp.path() / "data").string()};
    std::string input;
    if (c.headless) {
      args.insert(args.end(), {"--headless", "--script", "-"});
      input = "frames 10\nlog\n";
    } else {
      args.insert(args.end(), {"--window", "360x540", "--frames", "90", "--verbose"});
    }
    auto t0 = std::chrono::steady_clock::now();
    GameRun r = run({}, args, input, 60);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out.substr(0, 4000);
    EXPECT_EQ(linesWith(r.out, fs::path(c.file).filename().string()), 1) << c.what << "\n"
                                                                         << r.out.substr(0, 4000);
    EXPECT_EQ(linesWith(r.out, c.why), 1) << c.what << "\n" << r.out.substr(0, 4000);
    EXPECT_LT(s, 30) << c.what;
  }
}

TEST(HostilePlaces, StopSignalsEndTheWindowPromptlyAtAnyMoment) {
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir tmp;
  // A menu background within the size cap that takes seconds to draw: thousands of blurred
  // layers.
  fs::path slow = copyAssets(tmp.path());
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\" "
      "viewBox=\"0 0 400 400\"><defs><filter id=\"b\" x=\"-50%\" y=\"-50%\" width=\"200%\" "
      "height=\"200%\"><feGaussianBlur stdDeviation=\"30\"/><feMorphology operator=\"dilate\" "
      "radius=\"20\"/><feGaussianBlur stdDeviation=\"30\"/></filter></defs>";
  for (int i = 0; i < 4000; ++i)
    svg += "<rect x=\"" + std::to_string(i % 40) + "\" y=\"" + std::to_string(i % 37) +
           "\" width=\"360\" height=\"360\" fill=\"#" + std::to_string(100000 + i % 800000) +
           "\" filter=\"url(#b)\" opacity=\"0.5\"/>";
  testing_support::spit(slow / "sprites" / "shell_menu_bg.svg", svg + "</svg>");
  struct Case {
    const char* when;
    bool waitForWindow;
    bool slowPicture;
  };
  const Case cases[] = {{"at start-up", false, false},
                        {"while playing", true, false},
                        {"while a picture takes seconds to draw", true, true}};
  std::mt19937 rng(18);
  for (const auto& c : cases) {
    for (int sig : {SIGTERM, SIGINT}) {
      std::vector<std::string> args = {"--window", "360x540", "--verbose", "--data-dir",
                                       (tmp.path() / "data").string()};
      if (c.slowPicture) args.insert(args.end(), {"--assets", slow.string()});
      ChildProcess game(command({}, args));
      std::vector<std::string> seen;
      if (c.waitForWindow) {
        ASSERT_TRUE(game.waitFor("renderer", 60, seen)) << c.when;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + rng() % 300));
      auto t0 = std::chrono::steady_clock::now();
      game.signal(sig);
      int status = game.finishWithin(30);
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // Only a loop stuck in a long step may be ended by the fallback; one asleep on the still
      // menu is woken and closes as when the window is closed.
      if (c.waitForWindow && !c.slowPicture)
        EXPECT_EQ(status, 0) << c.when << ", " << strsignal(sig);
      else
        EXPECT_TRUE(status == 0 || status == 128 + sig)
            << c.when << ", " << strsignal(sig) << ": " << status;
      EXPECT_LT(s, 3) << c.when << ", " << strsignal(sig);
    }
  }
}

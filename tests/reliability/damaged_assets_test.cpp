// Missing and damaged assets, on the real program with a copied assets folder: each bad file
// is named in one log line and the game plays on (placeholder picture, silence, built-in
// settings, the system's copy of the font); with no font at all it says so and stops.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_files.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::copyAssets;
using reliability::linesWith;
using testing_support::spit;

namespace {

const fs::path kSystemFonts = "/usr/share/fonts/truetype/andika";
constexpr int kCannotHide = 77;

struct GameRun {
  int status = -1;  // exit status, or 128 + signal
  std::string err;  // what it wrote to standard error
};

// Runs the game windowed on SDL's dummy video and audio drivers. `hideSystemFonts` runs it
// in its own mount namespace with the system's font folder covered by an empty one.
GameRun runGame(const std::vector<std::string>& args, const fs::path& errFile,
                bool hideSystemFonts) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (hideSystemFonts && fs::is_directory(kSystemFonts)) {
      // A mount namespace of its own; without root, inside a user namespace where one is allowed.
      if ((::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("none", kSystemFonts.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
        ::_exit(kCannotHide);
    }
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    // No display, no sound card, and no GL driver (whose own leaks the sanitizer build would
    // count against the game).
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::vector<std::string> all = {MM_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  GameRun r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

}  // namespace

TEST(DamagedAssets, EachBadFileIsNamedOnceAndTheGamePlaysOn) {
  testing_support::TempDir tmp;
  fs::path assets = copyAssets(tmp.path());
  // Pictures and sounds of the main menu, the game's own settings and the shipped font.
  spit(assets / "sprites" / "btn_primary.svg", std::string("\x89PNG\0\0garbage", 13));
  fs::remove(assets / "sprites" / "shell_menu_friends.svg");
  spit(assets / "sounds" / "bgMusic.ogg", "OggS but not really a sound");
  fs::remove(assets / "config" / "game.json");
  bool systemFont = fs::is_directory(kSystemFonts);
  if (systemFont) fs::remove(assets / "fonts" / "Andika-Regular.ttf");

  const std::vector<std::string> args = {
      "--assets", assets.string(), "--data-dir", (tmp.path() / "data").string(), "--frames", "120",
      "--window", "360x540",       "--verbose"};
  GameRun r = runGame(args, tmp.path() / "err.txt", false);
  ASSERT_EQ(r.status, 0) << r.err;
  const char* named[] = {"btn_primary.svg", "shell_menu_friends.svg", "bgMusic.ogg", "game.json"};
  for (const char* file : named) EXPECT_EQ(linesWith(r.err, file), 1) << file << "\n" << r.err;
  if (systemFont) {
    EXPECT_EQ(linesWith(r.err, "Andika-Regular.ttf is missing"), 1) << r.err;
  }
}

TEST(DamagedAssets, WithNoFontAtAllTheGameSaysSoAndStops) {
  testing_support::TempDir tmp;
  fs::path assets = copyAssets(tmp.path());
  struct Case {
    const char* what;
    bool remove;  // false: the font files are garbage instead
  };
  for (const Case c : {Case{"missing", true}, Case{"garbage", false}}) {
    for (auto& e : fs::directory_iterator(assets / "fonts"))
      if (e.path().extension() == ".ttf") {
        if (c.remove)
          fs::remove(e.path());
        else
          spit(e.path(), "not a font");
      }
    for (const char* mode : {"--screenshot", "--window"}) {
      std::vector<std::string> args = {"--assets",   assets.string(),
                                       "--data-dir", (tmp.path() / "data").string(),
                                       "--frames",   "30"};
      if (std::string(mode) == "--screenshot") {
        args.insert(args.end(), {"--screenshot", (tmp.path() / "shot.png").string()});
      }
      GameRun r = runGame(args, tmp.path() / "err.txt", true);
      if (r.status == kCannotHide) GTEST_SKIP() << "cannot hide the system's fonts here";
      EXPECT_GT(r.status, 0) << c.what << " " << mode;
      EXPECT_LT(r.status, 128) << c.what << " " << mode << ": killed by a signal\n" << r.err;
      EXPECT_NE(r.err.find("no font to write with"), std::string::npos)
          << c.what << " " << mode << "\n"
          << r.err;
      EXPECT_FALSE(fs::exists(tmp.path() / "shot.png"));
    }
  }
}

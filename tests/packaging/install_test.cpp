// The game as a player gets it: installed into a folder of its own and started from another,
// or a lone copy of the program with nothing beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::slurp;

namespace {

// Installs the finished build into a temporary prefix, or copies the bare program out on its own,
// then runs it through the shell and judges it by exit status and by what it printed. Commands go
// through runIn, which returns status, output and errors together. The Installed fixture performs
// a new install before each of its tests, and play runs one fixed script so that two programs can
// be compared. The remaining tests check the packaging files in the source tree and hold the man
// page against the program's own help.
const fs::path kSource = fs::path(MM_SOURCE_ASSETS).parent_path();

struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs `command` in the folder `cwd` with no MM_ASSETS and nothing on standard input.
Ran runIn(const fs::path& cwd, const std::string& command) {
  // The capture files live in the working folder, so it must exist and be writable, and two runs
  // must not share it at once.
  const fs::path out = cwd / ".out", err = cwd / ".err";
  // The redirections bind to the env command alone, so `command` has to be one simple command.
  // Dropping MM_ASSETS keeps a value set in the tester's shell from reaching the program.
  const std::string line = "cd '" + cwd.string() + "' && env -u MM_ASSETS " + command + " >'" +
                           out.string() + "' 2>'" + err.string() + "' </dev/null";
  const int raw = std::system(line.c_str());
  Ran r;
  // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked to give
  // 2. The result is -1 if the shell could not be started or did not exit normally.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Installed : public ::testing::Test {
 protected:
  // `elsewhere` must exist before runIn can change into it. A failed install is fatal here, so the
  // test body does not run against a half-filled prefix.
  void SetUp() override {
    fs::create_directories(elsewhere);
    const Ran install = runIn(elsewhere, quoted(MM_CMAKE) + " --install " + quoted(MM_BUILD_DIR) +
                                             " --prefix " + quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }
  // Each caller passes its own `data` name, so no run picks up progress saved by an earlier one.
  Ran play(const fs::path& program, const std::string& data) {
    return runIn(elsewhere, quoted(program) + " --headless --data-dir " +
                                quoted(dir.path() / data) + " --script " +
                                quoted(kSource / "docs" / "play_fresh_to_login.script"));
  }

  // Declared first because the two paths below are initialised from it, in declaration order.
  testing_support::TempDir dir;
  fs::path prefix = dir.path() / "prefix";
  fs::path elsewhere = dir.path() / "elsewhere";
};

}  // namespace

TEST_F(Installed, EverythingAPlayerNeedsIsInstalledAndNothingOfTheBuildFolder) {
  for (const char* file :
       {"bin/money-machines", "share/money-machines/assets/sprites",
        "share/money-machines/assets/fonts/OFL.txt", "share/applications/money-machines.desktop",
        "share/icons/hicolor/scalable/apps/money-machines.svg",
        "share/metainfo/" MM_APP_ID ".metainfo.xml", "share/man/man6/money-machines.6",
        "share/doc/money-machines/LICENSE"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  for (auto& e : fs::recursive_directory_iterator(prefix))
    EXPECT_NE(e.path().filename(), "money-machines-build-assets.txt") << e.path();
}

TEST_F(Installed, TheInstalledGameStartedFromAnotherFolderPlaysAsTheBuiltOneDoes) {
  const Ran built = play(MM_GAME_BINARY, "built");
  const Ran installed = play(prefix / "bin" / "money-machines", "installed");
  // Fatal, since the built program's output is the yardstick for the installed one.
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_NE(built.out.find("AtmLogin"), std::string::npos) << "the script reaches the card screen";
  EXPECT_EQ(installed.out, built.out);

  // Without its installed assets it says so; the checkout it was built from is no way out.
  fs::rename(prefix / "share" / "money-machines" / "assets", dir.path() / "away");
  const Ran bare = play(prefix / "bin" / "money-machines", "bare");
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_NE(bare.err.find("no game assets found"), std::string::npos) << bare.err;
  EXPECT_NE(bare.err.find((prefix / "share" / "money-machines" / "assets").string()),
            std::string::npos)
      << bare.err;
}

TEST(LoneProgram, ACopyOfTheProgramWithNothingBesideItSaysWhereItLookedForAssets) {
  testing_support::TempDir dir;
  const fs::path lone = dir.path() / "lone";
  fs::create_directories(lone);
  fs::copy_file(MM_GAME_BINARY, lone / "money-machines");
  const Ran r = runIn(dir.path(), quoted(lone / "money-machines") + " --headless --script -");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // Both places follow from the program's own folder: `assets` beside it, and
  // `../share/money-machines/assets`, which from `lone` lands in the temporary folder. The newline
  // requires each path to end its line.
  for (const fs::path& looked :
       {lone / "assets", dir.path() / "share" / "money-machines" / "assets"})
    EXPECT_NE(r.err.find(looked.string() + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--assets"), std::string::npos) << "it says how to name the folder";
  EXPECT_EQ(r.err.find(MM_SOURCE_ASSETS), std::string::npos) << "it never looks in the checkout";
}

TEST(Packaging, TheMetainfoValidatesAndTheMenuEntryHasOneMainCategory) {
  testing_support::TempDir dir;
  const Ran meta = runIn(dir.path(), "appstreamcli validate --no-net " +
                                         quoted(kSource / "packaging" / MM_APP_ID ".metainfo.xml"));
  EXPECT_EQ(meta.status, 0) << meta.out << meta.err;
  const Ran desktop = runIn(
      dir.path(), "desktop-file-validate " + quoted(kSource / "packaging/money-machines.desktop"));
  EXPECT_EQ(desktop.status, 0) << desktop.err;
  // A hint can come with exit status 0, so the output must be empty too.
  EXPECT_EQ(desktop.out + desktop.err, "") << "not even a hint";
}

TEST(Packaging, HelpListsTheScriptCommandsAndWhereProgressIsKeptAndTheManPageEveryOption) {
  testing_support::TempDir dir;
  const Ran help = runIn(dir.path(), quoted(MM_GAME_BINARY) + " --help");
  ASSERT_EQ(help.status, 0) << help.err;
  for (const char* command :
       {"frames N", "wait S", "scene NAME", "tap NAME", "press NAME|X Y", "move NAME|X Y",
        "release", "back", "dump [NAME]", "status", "prefs", "log", "sounds", "quit"})
    EXPECT_NE(help.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
  EXPECT_NE(help.out.find("~/.local/share/MoneyMachines/money-machines/"), std::string::npos);
  EXPECT_NE(help.out.find("settings.json"), std::string::npos);

  const fs::path manPage = kSource / "packaging" / "money-machines.6";
  // `-z` suppresses the formatted page and `-ww` turns on all warnings, so anything printed is a
  // complaint.
  const Ran groff = runIn(dir.path(), "groff -man -z -ww " + quoted(manPage));
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.out + groff.err, "") << "the man page reads without a warning";
  const std::string man = slurp(manPage);
  std::set<std::string> options;
  // Group 2 is the name without its dashes: " --data-dir" yields "data-dir". The set folds
  // repeated mentions into one.
  const std::regex option(R"((^|\s)--([a-z][a-z-]*))");
  for (std::sregex_iterator i(help.out.begin(), help.out.end(), option), end; i != end; ++i)
    options.insert((*i)[2]);
  // Without this, a pattern that matched nothing would let the loop below pass unnoticed.
  EXPECT_GT(options.size(), 10u);
  for (const auto& o : options) {
    // The man page source writes hyphens as `\-`, so "data-dir" is searched for as
    // `\-\-data\-dir`.
    std::string escaped = "\\-\\-";
    for (char c : o) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(man.find(escaped), std::string::npos) << "--" << o << " is not in the man page";
  }
}

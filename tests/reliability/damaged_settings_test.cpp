// Damaged settings files and places where they cannot be written: the game plays on, says so
// in one log line, and never overwrites a file it could not read without keeping it aside.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "frontends/headless/game_driver.h"
#include "support/files.h"
#include "support/temp_dir.h"

using eng::Log;
using eng::Settings;
namespace fs = std::filesystem;

namespace {

using testing_support::keptAside;
using testing_support::slurp;
using testing_support::spit;

const std::string kProgress = "{\n  \"lvl2\": \"true\",\n  \"unlock\": 1\n}\n";

// Runs fn in a child process (so that limits set there stay there) and returns its exit status.
template <class F>
int inChild(F fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = fn();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(DamagedSettings, AHugeSparseFileIsKeptAsideUnreadAndTheGamePlaysOn) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "settings.json";
  {
    std::ofstream out(file, std::ios::binary);
    out << "{\"lvl2\": \"true\",";
  }
  fs::resize_file(file, 100ull << 20);  // 100 MB, sparse: no disk used
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  d.frames(10);
  auto lines = d.takeLog();
  int settingsLines = 0;
  for (auto& l : lines) settingsLines += l.rfind("settings:", 0) == 0;
  EXPECT_EQ(settingsLines, 1);
  auto kept = keptAside(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs::file_size(kept[0]), 100ull << 20);
  d.engine().settings().SetString("lvl3", "true");
  EXPECT_LT(fs::file_size(file), 4096u);
}

TEST(DamagedSettings, AFullDiskKeepsTheLastGoodFileWholeAndSaysSoOnce) {
  // RLIMIT_FSIZE stands in for a full disk: writes past the limit fail with EFBIG (SIGXFSZ
  // ignored, as a full disk raises no signal). The limit is below the size of the next file.
  testing_support::TempDir dir;
  spit(dir.path() / "settings.json", kProgress);
  int status = inChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
    Log log;
    Settings s(dir.path(), log);
    if (s.GetString("lvl2") != "true") return 3;
    s.SetString("lvl3", "true");
    s.SetString("lvl4", "true");
    s.SetInt("unlock", 1);
    if (s.GetString("lvl4") != "true") return 4;  // plays on with what it holds
    auto lines = log.take();
    if (lines.size() != 1) return 5;
    if (lines[0].find("cannot write") == std::string::npos) return 6;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(slurp(dir.path() / "settings.json"), kProgress);
  EXPECT_TRUE(testing_support::temporaries(dir.path()).empty());
}

TEST(DamagedSettings, TheGameRunsWhenNoFileCanBeWrittenAtAll) {
  testing_support::TempDir dir;
  int status = inChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
    d.engine().settings().SetString("lvl2", "true");
    d.wait(5);
    for (int i = 0; i < 20; ++i) d.tap("playButton");
    d.wait(5);
    int settingsLines = 0;
    for (auto& l : d.engine().log().all()) settingsLines += l.rfind("settings:", 0) == 0;
    return settingsLines == 1 ? 0 : 10 + settingsLines;
  });
  EXPECT_EQ(status, 0);
}

namespace {
// A read-only bind mount of a folder, where the system allows one (root in a container that
// may mount); tests that need it are skipped elsewhere.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    if (::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::umount2(dir.c_str(), MNT_DETACH);
      return;
    }
    ok_ = true;
  }
  ~ReadOnlyFolder() {
    if (ok_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool ok() const { return ok_; }

 private:
  fs::path dir_;
  bool ok_ = false;
};
}  // namespace

TEST(DamagedSettings, InAReadOnlyFolderADamagedFileIsNeverOverwritten) {
  struct Case {
    const char* what;
    std::string content;
    bool readable;
  };
  const Case cases[] = {{"good", kProgress, true},
                        {"truncated", "{\"lvl2\": \"tr", false},
                        {"garbage", std::string("\xff\xfe\0\x01", 4), false}};
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    spit(data / "settings.json", c.content);
    ReadOnlyFolder ro(data);
    if (!ro.ok()) GTEST_SKIP() << "no read-only bind mount here";
    Log log;
    Settings s(data, log);
    EXPECT_EQ(s.GetString("lvl2") == "true", c.readable) << c.what;
    s.SetString("lvl5", "true");
    s.SetString("lvl6", "true");
    EXPECT_EQ(s.GetString("lvl6"), "true") << c.what;
    EXPECT_EQ(log.take().size(), 1u) << c.what;
    EXPECT_EQ(slurp(data / "settings.json"), c.content) << c.what;
  }
}

TEST(DamagedSettings, TheGamePlaysOnFromADamagedFileAndKeepsWhatItEarnsNext) {
  struct Case {
    const char* what;
    std::string content;  // empty with `folder`: a folder stands where the file should be
    bool folder = false;
  };
  const Case cases[] = {{"empty", ""},
                        {"truncated", kProgress.substr(0, 14)},
                        {"binary garbage", std::string("\x7f"
                                                       "ELF\0\x02\x01\xff\xfe",
                                                       9)},
                        {"a folder", "", true}};
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    if (c.folder)
      fs::create_directories(file / "inside");
    else
      spit(file, c.content);
    std::map<std::string, std::string> earned;
    {
      mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
      d.loadScene("BalanceInquiry");
      d.wait(7.5);
      ASSERT_TRUE(d.tap("nextButton")) << c.what;
      d.wait(2);
      int settingsLines = 0;
      for (auto& l : d.takeLog()) settingsLines += l.rfind("settings:", 0) == 0;
      EXPECT_EQ(settingsLines, 1) << c.what;
      for (auto& [k, v] : d.engine().settings().values())
        if (k.rfind("lvl", 0) == 0 && std::holds_alternative<std::string>(v))
          earned[k] = std::get<std::string>(v);
      EXPECT_FALSE(earned.empty()) << c.what << ": the lesson earned nothing";
    }
    if (c.folder) {
      EXPECT_TRUE(fs::is_directory(file / "inside")) << c.what;
      continue;
    }
    auto kept = keptAside(dir.path());
    ASSERT_EQ(kept.size(), 1u) << c.what;
    EXPECT_EQ(slurp(kept[0]), c.content) << c.what;
    mm::GameDriver again({.game = app::game(), .dataDir = dir.path()});
    for (auto& [k, v] : earned)
      EXPECT_EQ(again.engine().settings().GetString(k), v) << c.what << " " << k;
    for (auto& l : again.takeLog()) EXPECT_NE(l.rfind("settings:", 0), 0u) << c.what << ": " << l;
  }
}

namespace {
// A full disk, and space coming back: by a file-size limit lowered and raised again, or on a
// small filesystem of its own (a tmpfs in a mount namespace, where the system allows one)
// filled up and emptied.
struct FullDisk {
  const char* what;
  std::function<bool(const fs::path& data)> fill;  // false: cannot be made here
  std::function<void(const fs::path& data)> makeRoom;
};

bool fillTmpfs(const fs::path& data) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
      ::mount("none", data.c_str(), "tmpfs", 0, "size=64k") != 0)
    return false;
  std::ofstream filler(data / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), block.size())) filler.flush();
  return true;
}
}  // namespace

TEST(DamagedSettings, AFullDiskLosesNoLessonOnceSpaceComesBack) {
  constexpr int kCannotMake = 77;
  const FullDisk cases[] = {
      {"a file-size limit",
       [](const fs::path&) {
         rlimit lim{0, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
       },
       [](const fs::path&) {
         rlimit lim{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &lim);
       }},
      {"a small filesystem filled up", fillTmpfs,
       [](const fs::path& data) { fs::remove(data / "filler"); }},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    int status = inChild([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      if (!c.fill(data)) return kCannotMake;
      mm::GameDriver d({.game = app::game(), .dataDir = data});
      // Two lessons while the disk is full: both shown as earned, neither on the disk yet.
      d.loadScene("Statement");
      d.wait(7.5);
      if (!d.tap("nextButton")) return 2;
      d.wait(1);
      d.loadScene("BalanceInquiry");
      d.wait(7.5);
      if (!d.tap("nextButton")) return 3;
      d.wait(1);
      if (d.engine().settings().GetString("lvl7") != "true") return 4;
      // What the grown-ups' page reads: progress not kept, and why.
      if (d.engine().settings().notKept().find("cannot write") == std::string::npos) return 6;
      c.makeRoom(data);
      d.wait(1);  // no further change: the waiting save goes by itself
      if (!d.engine().settings().notKept().empty()) return 7;
      auto file = nlohmann::json::parse(slurp(data / "settings.json"), nullptr, false);
      if (!file.is_object() || file.value("lvl5", "") != "true" ||
          file.value("lvl7", "") != "true" || file.value("unlock", 0) != 1)
        return 5;
      int cannot = 0, again = 0;
      for (auto& l : d.engine().log().all()) {
        cannot += l.find("cannot write") != std::string::npos;
        again += l.find("is written again") != std::string::npos;
      }
      return cannot == 1 && again == 1 ? 0 : 10 + cannot * 3 + again;
    });
    if (status == kCannotMake) {
      std::printf("%s: cannot be made here, skipped\n", c.what);
      continue;
    }
    EXPECT_EQ(status, 0) << c.what;
  }
}

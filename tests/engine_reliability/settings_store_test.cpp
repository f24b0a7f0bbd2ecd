// The settings store against what else may lie in its folder: other copies' writes, links and
// FIFOs where its temporary file goes, files near the size the reader takes, single bad values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/settings_json.h"
#include "support/files.h"
#include "support/temp_dir.h"

using eng::Log;
using eng::Settings;
namespace fs = std::filesystem;

using testing_support::keptAside;
using testing_support::slurp;
using testing_support::spit;
using testing_support::temporaries;

namespace {

// Runs fn in a child that is killed after `seconds`; its exit status, or 128 + the signal.
template <class F>
int inChildWithin(int seconds, F fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(static_cast<unsigned>(seconds));
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string settingsLines(Log& log) {
  std::string out;
  for (auto& l : log.take()) out += l + "\n";
  return out;
}

}  // namespace

TEST(SettingsStore, TwoStoresOnOneFolderKeepEachOthersProgress) {
  // Two copies of the game: each loaded the file before the other wrote anything.
  testing_support::TempDir dir;
  Log log;
  Settings a(dir.path(), log), b(dir.path(), log);
  a.SetString("lvl2", "true");
  a.SetString("pinNumber", "1111");
  b.SetString("lvl7", "true");  // b's map never held lvl2
  b.SetString("pinNumber", "2222");
  a.SetInt("unlock", 1);        // a's map still holds its own older PIN
  b.SetString("lvl2", "nope");  // what once read "true" stays so
  Settings after(dir.path(), log);
  EXPECT_EQ(after.GetString("lvl2"), "true");
  EXPECT_EQ(after.GetString("lvl7"), "true");
  EXPECT_EQ(after.GetInt("unlock"), 1);
  EXPECT_EQ(after.GetString("pinNumber"), "2222");  // the latest write
  EXPECT_EQ(a.GetString("lvl7"), "true");           // a saw b's progress as it wrote
  EXPECT_EQ(settingsLines(log), "");
  EXPECT_TRUE(temporaries(dir.path()).empty());
}

TEST(SettingsStore, ALinkOrAFifoWhereTheTemporaryFileWentIsNeverOpened) {
  for (const char* kind : {"link", "fifo"}) {
    testing_support::TempDir dir;
    const fs::path victim = dir.path() / "victim.txt", tmp = dir.path() / "settings.json.tmp";
    spit(victim, "not the game's");
    if (std::string(kind) == "link")
      fs::create_symlink(victim, tmp);
    else
      ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
    int status = inChildWithin(10, [&] {
      Log log;
      Settings s(dir.path(), log);
      s.SetString("lvl2", "true");
      s.SetInt("unlock", 1);
      return log.take().empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << kind;
    EXPECT_EQ(slurp(victim), "not the game's") << kind;
    EXPECT_TRUE(fs::is_symlink(tmp) || fs::is_fifo(tmp)) << kind << ": not ours to remove";
    Log log;
    Settings again(dir.path(), log);
    EXPECT_EQ(again.GetString("lvl2"), "true") << kind;
  }
}

TEST(SettingsStore, TemporaryFilesLeftByADeadCopyGoAtStart) {
  testing_support::TempDir dir;
  // A process id above the kernel's limit belongs to no process.
  for (const char* name : {"settings.json.tmp", "settings.json.tmp-2147483000-7"})
    spit(dir.path() / name, "{\"lvl2\": \"tr");
  Log log;
  Settings s(dir.path(), log);
  EXPECT_TRUE(temporaries(dir.path()).empty());
  EXPECT_EQ(settingsLines(log), "");
}

TEST(SettingsStore, WhatIsWrittenIsAlwaysWhatTheReaderTakes) {
  // A compact file just under the reader's limit, as the game itself might have written it.
  const size_t limit = 1 << 20;
  std::string filler(limit - 200, 'x');
  const std::string nearLimit = "{\"filler\":\"" + filler + "\",\"lvl2\":\"true\"}\n";
  {
    testing_support::TempDir dir;
    spit(dir.path() / "settings.json", nearLimit);
    Log log;
    {
      Settings s(dir.path(), log);
      s.SetString("lvl3", "true");
    }
    Settings again(dir.path(), log);
    EXPECT_EQ(again.GetString("lvl2"), "true");
    EXPECT_EQ(again.GetString("lvl3"), "true");
    EXPECT_EQ(settingsLines(log), "");
    EXPECT_TRUE(keptAside(dir.path()).empty());
  }
  {
    // A write that would pass the limit is refused: the old file stays, play goes on.
    testing_support::TempDir dir;
    spit(dir.path() / "settings.json", nearLimit);
    Log log;
    Settings s(dir.path(), log);
    s.SetString("big", std::string(400, 'y'));
    s.SetString("bigger", std::string(400, 'z'));
    EXPECT_EQ(s.GetString("bigger"), std::string(400, 'z'));
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(slurp(dir.path() / "settings.json"), nearLimit);
  }
}

TEST(SettingsStore, OneBadValueLosesOnlyItsOwnKey) {
  const std::string cases[] = {"true",
                               "false",
                               "1.5",
                               "null",
                               "[1]",
                               "{\"a\": 1}",
                               "99999999999",
                               "\"\\ud800\"",
                               "\"x\\udc00y\"",
                               "\"a\\u0000b\"",
                               std::string("\"a\0b\"", 5),
                               "\"\xff\xfe\"",
                               "\"\xed\xa0\x80\""};
  for (const auto& bad : cases) {
    testing_support::TempDir dir;
    const std::string content =
        "{\"lvl2\": \"true\", \"lvl3\": " + bad + ", \"pinNumber\": \"1234\", \"unlock\": 1}";
    spit(dir.path() / "settings.json", content);
    Log log;
    {
      Settings s(dir.path(), log);
      EXPECT_EQ(s.GetString("lvl2"), "true") << bad;
      EXPECT_EQ(s.GetString("pinNumber"), "1234") << bad;
      EXPECT_EQ(s.GetInt("unlock"), 1) << bad;
      EXPECT_FALSE(s.HasKey("lvl3")) << bad;
      auto lines = log.take();
      ASSERT_EQ(lines.size(), 1u) << bad;
      EXPECT_NE(lines[0].find("\"lvl3\""), std::string::npos) << lines[0];
      auto kept = keptAside(dir.path());
      ASSERT_EQ(kept.size(), 1u) << bad;
      EXPECT_EQ(slurp(kept[0]), content) << bad;
    }
    // The next start finds a clean file and says nothing.
    Settings again(dir.path(), log);
    EXPECT_EQ(again.GetString("lvl2"), "true") << bad;
    EXPECT_EQ(settingsLines(log), "") << bad;
    EXPECT_EQ(keptAside(dir.path()).size(), 1u) << bad;
  }
}

TEST(SettingsStore, ADamagedValueHiddenByALaterOneOfTheSameNameIsStillDamage) {
  testing_support::TempDir dir;
  const std::string content = "{\"lvl2\": \"true\", \"lvl3\": \"\xaa\", \"lvl3\": \"ok\"}";
  spit(dir.path() / "settings.json", content);
  Log log;
  Settings s(dir.path(), log);
  EXPECT_EQ(s.GetString("lvl2"), "true");
  EXPECT_EQ(log.take().size(), 1u);
  auto kept = keptAside(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), content);
}

TEST(SettingsStore, AFifoInPlaceOfTheFileNeitherHangsNorIsReplaced) {
  testing_support::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "settings.json").c_str(), 0644), 0);
  int status = inChildWithin(10, [&] {
    Log log;
    Settings s(dir.path(), log);
    s.SetString("lvl2", "true");
    return log.take().size() == 1 && s.GetString("lvl2") == "true" ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::is_fifo(dir.path() / "settings.json"));
}

TEST(SettingsMerge, EachKeyKeepsTheRightSidesValue) {
  using eng::settings_json::merge;
  using V = eng::settings_json::Values;
  struct Case {
    const char* what;
    V disk, mine;
    std::set<std::string> written;
    V want;
  };
  const Case cases[] = {
      {"a key this copy never wrote keeps the other copy's newer value",
       {{"pinNumber", "2222"}, {"voice", 0}},
       {{"pinNumber", "1111"}, {"voice", 1}, {"lvl2", "true"}},
       {"lvl2"},
       {{"pinNumber", "2222"}, {"voice", 0}, {"lvl2", "true"}}},
      {"a key this copy wrote takes its value",
       {{"pinNumber", "2222"}, {"voice", 0}},
       {{"pinNumber", "1111"}, {"voice", 1}},
       {"pinNumber", "voice"},
       {{"pinNumber", "1111"}, {"voice", 1}}},
      {"a lesson earned on either side stays earned",
       {{"lvl2", "true"}, {"lvl3", "false"}},
       {{"lvl2", "false"}, {"lvl3", "true"}},
       {"lvl2"},
       {{"lvl2", "true"}, {"lvl3", "true"}}},
      {"a reset on disk voids what this copy earned before it",
       {{"progressReset", 1}, {"lvl2", "false"}, {"unlock", 0}},
       {{"lvl2", "true"}, {"unlock", 1}, {"lvl3", "true"}},
       {"lvl3"},
       {{"progressReset", 1}, {"lvl2", "false"}, {"unlock", 0}, {"lvl3", "true"}}},
      {"this copy's reset voids what the disk earned before it",
       {{"lvl2", "true"}, {"lvl3", "true"}, {"pinNumber", "2222"}},
       {{"progressReset", 1}, {"lvl2", "false"}, {"lvl3", "false"}, {"pinNumber", "7395"}},
       {"progressReset", "lvl2"},
       {{"progressReset", 1}, {"lvl2", "false"}, {"lvl3", "false"}, {"pinNumber", "2222"}}},
      {"after the same reset, lessons stay earned again",
       {{"progressReset", 2}, {"lvl2", "true"}},
       {{"progressReset", 2}, {"lvl2", "false"}},
       {"lvl2"},
       {{"progressReset", 2}, {"lvl2", "true"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(merge(c.disk, c.mine, c.written), c.want) << c.what;
}

TEST(SettingsStore, AGrownUpsResetInOneCopyIsNotUndoneByAnother) {
  testing_support::TempDir dir;
  Log log;
  Settings a(dir.path(), log), b(dir.path(), log);
  a.SetString("lvl2", "true");
  a.SetInt("unlock", 1);
  b.SetString("lvl4", "true");
  // The parents' area of b resets: counted first, then cleared.
  b.SetInt("progressReset", 1);
  for (const char* k : {"lvl2", "lvl4"}) b.SetString(k, "false");
  b.SetInt("unlock", 0);
  // a plays on with its old map and earns a new lesson.
  a.SetString("lvl3", "true");
  Settings after(dir.path(), log);
  EXPECT_EQ(after.GetString("lvl2"), "false");
  EXPECT_EQ(after.GetString("lvl4"), "false");
  EXPECT_EQ(after.GetInt("unlock"), 0);
  EXPECT_EQ(after.GetString("lvl3"), "true") << "earned after the reset";
  EXPECT_EQ(a.GetString("lvl2"), "false") << "a saw the reset as it wrote";
  EXPECT_EQ(settingsLines(log), "");
}

namespace {

// A tab of the browser game: a store of its own (each tab has its own file system in memory),
// started from the game's record as the page finds it, on a clock the test sets.
struct Tab {
  testing_support::TempDir dir;
  Log log;
  std::unique_ptr<Settings> s;
  Tab(const std::string& record, const long long& now) {
    if (!record.empty()) spit(dir.path() / "settings.json", record);
    s = std::make_unique<Settings>(dir.path(), log);
    s->clock = [&now] { return now; };
  }
  // One write of the page: this tab's changes merged into the record, committed.
  void commit(std::string& record, bool committed = true) {
    static int transaction = 0;
    auto text = s->mergeStored(record, ++transaction);
    s->storedDone(transaction, committed);
    if (committed && !text.empty()) record = text;
  }
};

// A text as the game wrote it before changes were timed.
std::string untimed(const std::string& text) {
  auto d = eng::settings_json::decode(text);
  eng::settings_json::takeStamps(d.values);
  return *eng::settings_json::encode(d.values);
}

}  // namespace

TEST(SettingsTabs, ADeadTabsRecordNeverUndoesALaterChangeOfAKey) {
  struct Case {
    const char* what;
    long long deadAt, liveAt;
    bool deadTimed, recordTimed;
    const char* want;
  };
  const Case cases[] = {
      {"a later change by a live tab stays", 100, 200, true, true, "GBP"},
      {"the dead tab's change, made later, wins", 300, 200, true, true, "EUR"},
      {"a dead tab's record from before times is older than any timed change", 300, 200, false,
       true, "GBP"},
      {"with neither timed, the dead tab's change wins as it did", 100, 200, false, false, "EUR"},
  };
  for (const auto& c : cases) {
    long long now = 10;
    std::string record, left;
    Tab dead(record, now), live(record, now);
    auto deadTab = [&] {
      now = c.deadAt;
      dead.s->SetString("currency", "EUR");
      dead.s->SetString("lvl7", "true");
      left = dead.s->unstoredText();  // kept at once; killed before its merge
      if (!c.deadTimed) left = untimed(left);
    };
    auto liveTab = [&] {
      now = c.liveAt;
      live.s->SetString("currency", "GBP");
      live.commit(record);
      if (!c.recordTimed) record = untimed(record);
    };
    if (c.deadAt < c.liveAt) {
      deadTab();
      liveTab();
    } else {
      liveTab();
      deadTab();
    }
    now += 1000;
    Tab next(record, now);
    next.s->mergeUnstored(left);
    EXPECT_EQ(next.s->GetString("currency"), c.want) << c.what;
    EXPECT_EQ(next.s->GetString("lvl7"), "true") << c.what << ": the lesson either way";
    EXPECT_FALSE(next.s->HasKey(eng::settings_json::kChangedKey)) << c.what;
    next.commit(record);
    Tab after(record, now);
    EXPECT_EQ(after.s->GetString("currency"), c.want) << c.what << ", once stored";
    EXPECT_EQ(after.s->GetString("lvl7"), "true") << c.what << ", once stored";
  }
}

TEST(SettingsTabs, AChangeWaitingForARetryGivesWayOnlyToALaterOneStored) {
  long long now = 1000;
  std::string record;
  Tab a(record, now), b(record, now);
  a.s->SetString("currency", "EUR");
  a.s->SetString("lvl4", "true");
  a.commit(record, /*committed=*/false);  // the storage refused it; tried again later
  now = 2000;
  b.s->SetString("currency", "GBP");
  b.commit(record);
  a.commit(record);
  EXPECT_EQ(a.s->GetString("currency"), "GBP");
  EXPECT_EQ(a.s->GetString("lvl4"), "true");
  // A clock set back: the tab's next change still comes after every change it has seen.
  now = 5;
  a.s->SetString("currency", "JPY");
  a.commit(record);
  b.commit(record);
  Tab after(record, now);
  EXPECT_EQ(after.s->GetString("currency"), "JPY");
  EXPECT_EQ(b.s->GetString("currency"), "JPY");
  EXPECT_EQ(after.s->GetString("lvl4"), "true");
}

TEST(SettingsTabs, SettingsJustUnderTheBoundAreStillStoredWithoutTheirTimes) {
  using eng::settings_json::encode;
  long long now = 1000;
  std::string record;
  Tab tab(record, now);
  const size_t overhead = encode({{"big", std::string()}})->size();
  const std::string big(eng::settings_json::kMaxBytes - overhead - 4, 'x');
  tab.s->SetString("big", big);
  ASSERT_FALSE(tab.s->unstoredText().empty()) << "what a kill now would lose";
  tab.commit(record);
  Tab after(record, now);
  EXPECT_EQ(after.s->GetString("big"), big);
}

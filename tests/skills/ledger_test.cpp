// The purse and the account as a record of changes: what it adds up to, two copies merging
// their records, bounds, and what a damaged record does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/settings_json.h"
#include "game/shell/MoneyLedger.h"
#include "support/temp_dir.h"

using money::Change;
using money::Ledger;
namespace fs = std::filesystem;

namespace {

const money::Limits kEuro{100000 * 100};

struct Copy {
  eng::Log log;
  eng::Settings settings;
  Ledger ledger;
  explicit Copy(const fs::path& dir) : settings(dir, log), ledger(settings, log, "EUR", kEuro) {}
};

}  // namespace

TEST(Ledger, ChangesMoveMoneyBetweenAccountPurseAndJar) {
  testing_support::TempDir dir;
  Copy c(dir.path());
  ASSERT_TRUE(c.ledger.record(Change::open, 520000, 10, "open"));
  ASSERT_TRUE(c.ledger.record(Change::withdrawal, 2000, 10));
  ASSERT_TRUE(c.ledger.record(Change::purchase, 350, 10));
  ASSERT_TRUE(c.ledger.record(Change::save, 500, 11));
  ASSERT_TRUE(c.ledger.record(Change::wage, 300, 11, "wage-11"));
  ASSERT_TRUE(c.ledger.record(Change::bill, 1000, 11));
  ASSERT_TRUE(c.ledger.record(Change::topUp, 5000, 12));
  auto b = c.ledger.balances();
  EXPECT_EQ(b.account, 520000 - 2000 + 300 - 1000 + 5000);
  EXPECT_EQ(b.purse, 2000 - 350 - 500);
  EXPECT_EQ(b.jar, 500);
  EXPECT_EQ(b.history.size(), 7u);
  EXPECT_EQ(b.history[1].kind, Change::withdrawal);
  EXPECT_EQ(b.history[1].day, 10);
  EXPECT_TRUE(c.log.take().empty());
  // What was recorded is what a restart reads.
  eng::Log log;
  eng::Settings again(dir.path(), log);
  auto after = Ledger(again, log, "EUR", kEuro).balances();
  EXPECT_EQ(after.account, b.account);
  EXPECT_EQ(after.purse, b.purse);
  EXPECT_EQ(after.jar, b.jar);
}

TEST(Ledger, AChangeThatWouldLeaveTheBoundsIsRefusedAndNothingIsWritten) {
  testing_support::TempDir dir;
  Copy c(dir.path());
  ASSERT_TRUE(c.ledger.record(Change::open, 600000, 1, "open"));
  ASSERT_TRUE(c.ledger.record(Change::withdrawal, 500, 1));
  std::string before = c.settings.GetString(c.ledger.key());
  struct Case {
    Change kind;
    money::Amount amount;
  };
  const Case refused[] = {
      {Change::purchase, 501},           // more than the purse holds
      {Change::withdrawal, 600000},      // more than the account holds
      {Change::topUp, kEuro.bound},      // the account above the bound
      {Change::goal, 1},                 // an empty jar
      {Change::open, 1000},              // the account is open already
      {Change::purchase, 0},             // no change at all
      {Change::purchase, -100},          // a purchase that pays the child
      {Change::topUp, kEuro.bound + 1},  // more than a child could ever hold
  };
  for (auto& r : refused) {
    EXPECT_FALSE(c.ledger.record(r.kind, r.amount, 1)) << static_cast<char>(r.kind) << r.amount;
    EXPECT_EQ(c.settings.GetString(c.ledger.key()), before);
  }
  // A fixed id counts once: servicing pays one wage a day however often it is done.
  EXPECT_TRUE(c.ledger.record(Change::wage, 300, 2, "wage-2"));
  EXPECT_FALSE(c.ledger.record(Change::wage, 300, 2, "wage-2"));
  EXPECT_EQ(c.ledger.balances().account, 600000 - 500 + 300);
  // An id that would break the record is refused.
  EXPECT_FALSE(c.ledger.record(Change::wage, 300, 3, "wage 3"));
  EXPECT_FALSE(c.ledger.record(Change::wage, 300, 3, "wage:3"));
}

TEST(Ledger, TwoCopiesOnOneFolderKeepEveryChangeOnce) {
  testing_support::TempDir dir;
  Copy a(dir.path());
  ASSERT_TRUE(a.ledger.record(Change::open, 500000, 1, "open"));
  Copy b(dir.path());
  // Each copy pays out and spends, turn by turn, on what it last read.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(a.ledger.record(Change::withdrawal, 1000, 1));
    ASSERT_TRUE(b.ledger.record(Change::withdrawal, 2000, 1));
    ASSERT_TRUE(a.ledger.record(Change::purchase, 100, 1));
  }
  // Both opened the account on their own, and both serviced the machine the same day.
  EXPECT_FALSE(b.ledger.record(Change::open, 650000, 1, "open"));
  a.ledger.record(Change::wage, 300, 1, "wage-1");
  b.ledger.record(Change::wage, 300, 1, "wage-1");
  eng::Log log;
  eng::Settings fresh(dir.path(), log);
  auto all = Ledger(fresh, log, "EUR", kEuro).balances();
  EXPECT_EQ(all.account, 500000 - 5 * 3000 + 300);
  EXPECT_EQ(all.purse, 5 * 3000 - 5 * 100);
  EXPECT_EQ(all.history.size(), 1u + 15 + 1);
}

TEST(Ledger, TheSameCoinSpentInTwoCopiesAtOnceIsSpentOnce) {
  const std::string disk = "0|open:o:1000:1 w1:w:100:1 p1:p:100:1";
  const std::string mine = "0|open:o:1000:1 w1:w:100:1 p2:p:100:1";
  auto merged = eng::settings_json::mergeEntrySet(disk, mine);
  EXPECT_EQ(merged, "0|open:o:1000:1 w1:w:100:1 p1:p:100:1 p2:p:100:1");
  auto b = money::replay(merged, kEuro);
  EXPECT_EQ(b.purse, 0);
  EXPECT_EQ(b.account, 900);
  EXPECT_EQ(b.history.size(), 3u);
}

TEST(Ledger, AClearedRecordStaysClearedWhateverTheOtherCopyStillHolds) {
  testing_support::TempDir dir;
  Copy a(dir.path());
  ASSERT_TRUE(a.ledger.record(Change::open, 500000, 1, "open"));
  ASSERT_TRUE(a.ledger.record(Change::withdrawal, 1000, 1));
  Copy b(dir.path());
  b.ledger.clear();
  EXPECT_EQ(b.ledger.balances().purse, 0);
  // The first copy still has its old record in memory; its next write merges with the file.
  a.ledger.record(Change::purchase, 100, 1);
  eng::Log log;
  eng::Settings fresh(dir.path(), log);
  auto after = Ledger(fresh, log, "EUR", kEuro).balances();
  EXPECT_FALSE(after.opened);
  EXPECT_EQ(after.purse, 0);
  EXPECT_EQ(after.account, 0);
  // And the new round plays on.
  Ledger again(fresh, log, "EUR", kEuro);
  EXPECT_TRUE(again.record(Change::open, 600000, 2, "open"));
  EXPECT_EQ(again.balances().account, 600000);
}

TEST(Ledger, ADamagedRecordKeepsItsGoodChangesSaysSoOnceAndIsKeptAside) {
  struct Case {
    const char* stored;
    money::Amount account, purse;
  };
  const Case cases[] = {
      {"0|open:o:1000:1 w1:w:100:1 garbage p1:p:50:1", 900, 50},
      {"0|open:o:1000:1 w1:w:99999999999999:1 p1:p:50:1", 1000, 0},  // more than a child has
      {"0|open:o:1000:1 w1:x:100:1", 1000, 0},                       // no such change
      {"0|open:o:1000:1 w1:w:-100:1", 1000, 0},
      {"0|open:o:1000:1 w1:w:100:1:7", 1000, 0},
      {"0|open:o:1000:1 w1:w:100:99999999999", 1000, 0},
      {"0|open:o:1000:1 w1:w:1e3:1", 1000, 0},
      {"zz|open:o:1000:1", 1000, 0},  // a round that is not a number
  };
  for (auto& c : cases) {
    testing_support::TempDir dir;
    Copy copy(dir.path());
    copy.settings.SetString("ledger.EUR", c.stored);
    auto b = copy.ledger.balances();
    EXPECT_EQ(b.account, c.account) << c.stored;
    EXPECT_EQ(b.purse, c.purse) << c.stored;
    EXPECT_EQ(copy.log.take().size(), 1u) << c.stored;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("ledger.EUR.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1) << c.stored;
    // Said once: the good changes were written back.
    copy.ledger.balances();
    EXPECT_TRUE(copy.log.take().empty()) << c.stored;
  }
}

TEST(EntrySetMerge, KeepsBothSidesOnceAndALaterRoundWins) {
  struct Case {
    const char *disk, *mine, *merged;
  };
  const Case cases[] = {
      {"0|a:1 b:2", "0|b:2 c:3", "0|a:1 b:2 c:3"},
      {"0|a:1", "0|a:9", "0|a:1"},  // one id, the file's version
      {"", "0|a:1", "0|a:1"},
      {"0|", "0|a:1", "0|a:1"},
      {"1|", "0|a:1 b:2", "1|"},  // cleared: nothing comes back
      {"0|a:1", "2|c:3", "2|c:3"},
      {"garbage", "0|a:1", "0|a:1"},
  };
  for (auto& c : cases)
    EXPECT_EQ(eng::settings_json::mergeEntrySet(c.disk, c.mine), c.merged)
        << c.disk << " + " << c.mine;
  // In the settings' own merge the rule holds for the record's keys only.
  eng::settings_json::Values disk{{"ledger.EUR", "0|a:1"}, {"lang", "fr"}};
  eng::settings_json::Values mine{{"ledger.EUR", "0|b:2"}, {"lang", "de"}};
  auto out = eng::settings_json::merge(disk, mine, {"lang"});
  EXPECT_EQ(out["ledger.EUR"], eng::settings_json::Value("0|a:1 b:2"));
  EXPECT_EQ(out["lang"], eng::settings_json::Value("de"));
}

// A long record folds its older changes into carried balances: the money stays what it was, the
// record stays short, and a copy merged in that still holds the old changes (or added one of
// its own meanwhile) counts every coin once.
TEST(Ledger, ALongRecordFoldsItsOldChangesAndStillMergesWithACopyThatHasThem) {
  testing_support::TempDir dir, other;
  Copy c(dir.path());
  ASSERT_TRUE(c.ledger.record(Change::open, 600000, 1, "open"));
  // A purchase a day and a withdrawal every tenth, over 200 days.
  std::string before;
  for (long long day = 1; day <= 200; ++day) {
    if (day % 10 == 1) {
      ASSERT_TRUE(c.ledger.record(Change::withdrawal, 2000, day));
    }
    ASSERT_TRUE(c.ledger.record(Change::purchase, 100, day));
    if (day == 150) before = c.settings.GetString(c.ledger.key());
    ASSERT_TRUE(c.ledger.record(Change::wage, 200, day, "wage-" + std::to_string(day)));
  }
  const auto b = c.ledger.balances();
  EXPECT_EQ(b.account, 600000 - 20 * 2000 + 200 * 200);
  EXPECT_EQ(b.purse, 20 * 2000 - 200 * 100);
  const std::string folded = c.settings.GetString(c.ledger.key());
  EXPECT_LT(std::count(folded.begin(), folded.end(), ' ') + 1,
            static_cast<long>(Ledger::kFoldAt) + 3);
  EXPECT_NE(folded.find(":A:"), std::string::npos);
  EXPECT_TRUE(c.log.take().empty());
  // A second copy that stopped at day 150 and, opened again today, bought one treat.
  Copy stale(other.path());
  stale.settings.SetString(stale.ledger.key(), before);
  ASSERT_TRUE(stale.ledger.record(Change::purchase, 300, 200, "late"));
  const std::string merged =
      eng::settings_json::mergeEntrySet(folded, stale.settings.GetString(stale.ledger.key()));
  const auto m = money::replay(merged, kEuro);
  EXPECT_EQ(m.account, b.account);
  EXPECT_EQ(m.purse, b.purse - 300);
  // The game cannot write a carried balance of its own.
  EXPECT_FALSE(c.ledger.record(Change::carriedPurse, 100, 201));
}

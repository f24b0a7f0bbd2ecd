// Stored settings read back as written or not at all, and every damaged file kept.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/log.h"
#include "engine/settings.h"
#include "support/files.h"
#include "support/temp_dir.h"

using eng::Log;
using eng::Settings;
namespace fs = std::filesystem;

using testing_support::keptAside;
using testing_support::slurp;
using testing_support::spit;

TEST(SettingsReading, IntegersOutsideTheRangeOfAStoredIntegerAreDamageNotWrappedValues) {
  // A number too large for any integer type of the reader must not come back as -1 or 0.
  const std::string cases[] = {"{\"unlock\": 18446744073709551615}",
                               "{\"unlock\": 18446744073709551617}",
                               "{\"unlock\": -9223372036854775809}", "{\"unlock\": 4294967297}"};
  for (const auto& content : cases) {
    testing_support::TempDir dir;
    spit(dir.path() / "settings.json", content);
    Log log;
    Settings s(dir.path(), log);
    EXPECT_FALSE(s.HasKey("unlock")) << content << " read as " << s.GetInt("unlock");
    EXPECT_EQ(log.take().size(), 1u) << content;
    EXPECT_EQ(keptAside(dir.path()).size(), 1u) << content;
  }
}

TEST(SettingsReading, EveryDamagedFileIsKeptEvenWhenTwoAreFoundInTheSameSecond) {
  testing_support::TempDir dir;
  const std::string first = "{\"lvl2\": \"tr", second = std::string("\0\x01garbage", 9);
  Log log;
  spit(dir.path() / "settings.json", first);
  { Settings s(dir.path(), log); }
  spit(dir.path() / "settings.json", second);
  { Settings s(dir.path(), log); }
  auto kept = keptAside(dir.path());
  ASSERT_EQ(kept.size(), 2u);
  std::set<std::string> contents{slurp(kept[0]), slurp(kept[1])};
  EXPECT_EQ(contents, (std::set<std::string>{first, second}));
}

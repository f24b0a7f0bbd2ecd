// The currency files, and which currency a family plays in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/catalog.h"
#include "money/money_fixture.h"
#include "support/temp_dir.h"

namespace mm::test {
namespace {

namespace fs = std::filesystem;

std::vector<eng::Amount> atmNotes(const eng::Currency& c) {
  std::vector<eng::Amount> v;
  for (const auto& p : c.pieces)
    if (p.isNote() && p.atm) v.push_back(p.value);
  return v;
}

TEST(CurrencyFiles, EachReadsWithItsScaleCashMachineNotesAndNames) {
  struct Case {
    const char* code;
    int minor, scale;
    std::vector<eng::Amount> atm;
    eng::Amount vendingCoin;  // one main unit times the scale
  } cases[] = {
      {"EUR", 2, 1, {1000, 2000, 5000, 10000}, 100},  // no €500, no €200
      {"USD", 2, 1, {1000, 2000, 5000, 10000}, 100},  // no $1, $2, $5
      {"GBP", 2, 1, {1000, 2000}, 100},
      {"CHF", 2, 1, {2000, 5000, 10000, 20000}, 100},
      {"BRL", 2, 1, {1000, 2000, 5000, 10000}, 100},
      {"CAD", 2, 1, {2000, 5000, 10000}, 100},
      {"AUD", 2, 1, {2000, 5000, 10000}, 100},
      {"MXN", 2, 10, {5000, 10000, 20000, 50000}, 1000},
      {"INR", 2, 10, {10000, 20000, 50000}, 1000},
      {"JPY", 0, 100, {1000, 5000, 10000}, 100},  // no ¥2000
  };
  MoneyRig rig;
  std::vector<std::string> codes;
  for (const auto& c : cases) codes.push_back(c.code);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(rig.money.codes(), codes);
  for (const auto& c : cases) {
    const auto* cur = rig.money.find(c.code);
    ASSERT_NE(cur, nullptr) << c.code;
    EXPECT_EQ(cur->minor, c.minor) << c.code;
    EXPECT_EQ(cur->scale, c.scale) << c.code;
    EXPECT_EQ(atmNotes(*cur), c.atm) << c.code;
    ASSERT_NE(cur->vendingCoin(), nullptr);
    EXPECT_EQ(cur->vendingCoin()->value, c.vendingCoin) << c.code;
    EXPECT_TRUE(std::is_sorted(cur->pieces.begin(), cur->pieces.end(),
                               [](const auto& a, const auto& b) { return a.value < b.value; }));
    for (const auto& lang : rig.catalog.languages()) {
      ASSERT_TRUE(cur->names.count(lang)) << c.code << " has no names in " << lang;
      EXPECT_EQ(cur->names.at(lang).minorOne.empty(), c.minor == 0) << c.code << " " << lang;
    }
  }
  EXPECT_TRUE(rig.log.errors().empty());
}

TEST(ChosenCurrency, FromTheRegionOfThePreferredLocalesElseTheLanguage) {
  struct Case {
    std::vector<std::string> locales;
    const char* lang;
    const char* code;
  } cases[] = {
      {{"en-GB"}, "en", "GBP"},
      {{"en-US"}, "en", "USD"},
      {{"pt-BR"}, "pt", "BRL"},
      {{"pt-PT"}, "pt", "EUR"},
      {{"de-CH"}, "de", "CHF"},
      {{"fr-CA"}, "fr", "CAD"},
      {{"es-MX"}, "es", "MXN"},
      {{"en-IN"}, "en", "INR"},
      {{"ja-JP"}, "en", "JPY"},
      {{"en-AU"}, "en", "AUD"},
      {{"de_AT.UTF-8"}, "de", "EUR"},
      {{"zh-Hant-TW", "fr-CH"}, "fr", "CHF"},
      {{"en"}, "en", "USD"},
      {{"pt"}, "pt", "BRL"},
      {{"fr"}, "fr", "EUR"},
      {{"es-419"}, "es", "EUR"},
      {{}, "it", "EUR"},
      {{"C"}, "de", "EUR"},
  };
  for (const auto& c : cases) {
    MoneyRig rig(c.lang, c.locales);
    EXPECT_EQ(rig.money.currency().code, c.code) << (c.locales.empty() ? "" : c.locales[0]);
  }
}

TEST(ChosenCurrency, StoredChoiceWinsAndAppliesAtOnce) {
  MoneyRig rig("en", {"en-GB"});
  EXPECT_EQ(rig.money.text(150), "£1.50");
  ASSERT_TRUE(rig.money.setCurrency("EUR"));
  EXPECT_EQ(rig.settings.GetString("currency"), "EUR");
  EXPECT_EQ(rig.money.text(150), "€1.50");
  EXPECT_FALSE(rig.money.setCurrency("XYZ"));
  EXPECT_EQ(rig.money.currency().code, "EUR");
}

TEST(ChosenCurrency, UnknownStoredCodeFallsBackToTheLanguageWithOneLine) {
  MoneyRig rig("fr", {"en-GB"});
  rig.settings.SetString("currency", "ZZZ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.money.currency().code, "EUR");
  EXPECT_EQ(rig.log.errors().size(), 1u);
}

TEST(ChosenCurrency, DamagedFileFallsBackWithOneLine) {
  testing_support::TempDir dir;
  fs::copy(fs::path(MM_SOURCE_ASSETS) / "money", dir.path());
  const std::string damaged[] = {
      "{\"code\": \"GBP\", \"minor\": 2", "[]",
      R"({"code":"GBP","minor":2,"scale":1,"pieces":[{"value":-5,"kind":"coin","colour":"#000000","size":1}]})",
      R"({"code":"USD","minor":2,"scale":1,"pieces":[]})"};
  for (const auto& bytes : damaged) {
    std::ofstream(dir.path() / "GBP.json", std::ios::trunc) << bytes;
    MoneyRig rig("en", {"en-GB"}, dir.path());
    rig.settings.SetString("currency", "GBP");
    EXPECT_EQ(rig.money.currency().code, "USD") << bytes;
    EXPECT_EQ(rig.money.text(100), "$1");
    EXPECT_EQ(rig.log.errors().size(), 1u) << bytes;
  }
}

TEST(ChosenCurrency, NoCurrencyFileAtAllStillPlays) {
  testing_support::TempDir dir;
  MoneyRig rig("en", {}, dir.path());
  const auto& c = rig.money.currency();
  EXPECT_NE(c.smallestCoin(), nullptr);
  EXPECT_FALSE(rig.money.text(5).empty());
}

}  // namespace
}  // namespace mm::test

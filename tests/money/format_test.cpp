// Amounts written as each language writes each currency, pinned to the game's own strings
// (the web build answers the same table: tests/web/money.test.mjs).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "money/money_fixture.h"

namespace mm::test {
namespace {

const eng::Currency& need(MoneyRig& rig, const std::string& code) {
  const auto* c = rig.money.find(code);
  if (!c) throw std::runtime_error("no currency " + code);
  return *c;
}

TEST(AmountText, EveryCurrencyInEveryLanguageAsPinned) {
  std::ifstream in(std::filesystem::path(MM_SOURCE_ASSETS) / "../tests/money/amounts.json");
  auto table = nlohmann::json::parse(in);
  ASSERT_GE(table.size(), 150u);
  MoneyRig rig;
  for (const auto& row : table) {
    const auto& c = need(rig, row["code"]);
    EXPECT_EQ(rig.money.text(c, row["lang"], row["minor"].get<eng::Amount>()),
              row["text"].get<std::string>())
        << row.dump();
  }
}

// Checked by hand against how each country writes money, separators and all.
TEST(AmountText, HandChecked) {
  const std::string nbsp = "\u00A0", nnbsp = "\u202F";
  struct Case {
    const char* code;
    const char* lang;
    eng::Amount minor;
    std::string text;
  } cases[] = {
      {"EUR", "fr", 5000000, "50" + nnbsp + "000" + nbsp + "€"},
      {"EUR", "de", 5000000, "50.000" + nbsp + "€"},
      {"USD", "en", 5000000, "$50,000"},
      {"USD", "en", 526700, "$5,267"},
      {"BRL", "pt", 5000000, "R$" + nbsp + "50.000"},
      {"GBP", "en", 150, "£1.50"},
      {"GBP", "en", 200, "£2"},  // decimals only where the amount has minor units
      {"EUR", "fr", 150, "1,50" + nbsp + "€"},
      {"JPY", "en", 500, "¥500"},
      {"CHF", "de", 5000000, "CHF" + nbsp + "50'000"},  // one apostrophe, whatever the library
      {"INR", "en", 50000000, "₹5,00,000"},
      {"CAD", "fr", 5000000, "50" + nbsp + "000" + nbsp + "$"},
      {"MXN", "es", 5000000, "$50,000"},
      {"EUR", "pt", 5000000, "50" + nbsp + "000" + nbsp + "€"},
      {"EUR", "en", -150, "-€1.50"},
  };
  MoneyRig rig;
  for (const auto& c : cases)
    EXPECT_EQ(rig.money.text(need(rig, c.code), c.lang, c.minor), c.text)
        << c.code << " " << c.lang << " " << c.minor;
}

TEST(AmountText, FollowsTheLanguageAndTheChosenCurrency) {
  MoneyRig rig("de");
  ASSERT_TRUE(rig.money.setCurrency("CHF"));
  EXPECT_EQ(rig.money.text(1000), "CHF\u00A010");
  rig.catalog.setLanguage("fr");
  EXPECT_EQ(rig.money.text(1000), "10\u00A0CHF");
  ASSERT_TRUE(rig.money.setCurrency("JPY"));
  EXPECT_EQ(rig.money.text(1000), "1\u202F000\u00A0JPY");
}

// The browser measures and draws text with a cut of the font: every character an amount can
// hold must be in that cut, or the page would fit and draw the amount wrong.
TEST(AmountText, EveryCharacterIsInTheBrowsersFontCut) {
  std::ifstream script(std::filesystem::path(MM_SOURCE_ASSETS) / "../scripts/web");
  std::string line, letters;
  while (std::getline(script, line))
    if (line.rfind("letters=\"", 0) == 0) letters = line.substr(9, line.size() - 10);
  ASSERT_FALSE(letters.empty());
  std::vector<std::pair<char32_t, char32_t>> ranges;
  for (size_t at = 0; at < letters.size();) {
    size_t end = letters.find(',', at);
    auto part = letters.substr(at + 2, end == std::string::npos ? end : end - at - 2);
    auto dash = part.find('-');
    char32_t lo = std::stoul(part.substr(0, dash), nullptr, 16);
    char32_t hi = dash == std::string::npos ? lo : std::stoul(part.substr(dash + 1), nullptr, 16);
    ranges.emplace_back(lo, hi);
    at = end == std::string::npos ? letters.size() : end + 1;
  }
  std::ifstream in(std::filesystem::path(MM_SOURCE_ASSETS) / "../tests/money/amounts.json");
  for (const auto& row : nlohmann::json::parse(in)) {
    auto text = row["text"].get<std::string>();
    for (size_t i = 0; i < text.size();) {
      auto b = static_cast<unsigned char>(text[i]);
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? b : b & (0x7F >> n);
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += n;
      EXPECT_TRUE(std::any_of(ranges.begin(), ranges.end(),
                              [cp](auto r) { return cp >= r.first && cp <= r.second; }))
          << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << row.dump();
    }
  }
}

TEST(PluralCategory, CldrRulesOfEachLanguage) {
  struct Case {
    const char* lang;
    eng::Amount n;
    const char* category;
  } cases[] = {{"en", 1, "one"}, {"en", 0, "other"},  {"en", 2, "other"},      {"fr", 0, "one"},
               {"fr", 1, "one"}, {"fr", 2, "other"},  {"fr", 1000000, "many"}, {"pt", 0, "one"},
               {"de", 1, "one"}, {"de", 21, "other"}, {"es", 1000000, "many"}, {"it", 1, "one"}};
  MoneyRig rig;
  for (const auto& c : cases)
    EXPECT_EQ(rig.money.format().pluralCategory(c.lang, c.n), c.category) << c.lang << c.n;
}

// A message with a number takes the language's plural form for it: "1 second", "2 seconds",
// and French's "0 seconde".
TEST(PluralCategory, PicksTheCatalogsFormForTheCount) {
  struct Case {
    const char* lang;
    const char* count;
    const char* ends;
  } cases[] = {{"en", "1", "wait 1 second."},       {"en", "2", "wait 2 seconds."},
               {"en", "0", "wait 0 seconds."},      {"fr", "0", "Patientez 0 seconde."},
               {"fr", "1", "Patientez 1 seconde."}, {"fr", "30", "Patientez 30 secondes."},
               {"de", "1", "1 Sekunde."},           {"de", "21", "21 Sekunden."},
               {"es", "1", "1 segundo."},           {"it", "2", "2 secondi."},
               {"pt", "1", "1 segundo."},           {"pt", "5", "5 segundos."}};
  for (const auto& c : cases) {
    MoneyRig rig(c.lang);
    auto text = rig.catalog.text("gate.wait", {{"count", c.count}});
    EXPECT_TRUE(text.ends_with(c.ends)) << c.lang << " " << c.count << ": " << text;
  }
}

}  // namespace
}  // namespace mm::test

// Amounts of money said in words, as clips: the number in the gender of the currency's noun,
// the noun's singular or plural (or its "of" form after a million), the cents after the euros
// without their name, and the cents alone with it. Checked as a native speaker says them.
#include "engine/spoken_amount.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/currency.h"
#include "frontends/headless/game_driver.h"
#include "support/temp_dir.h"

namespace {

using eng::NumberWords;

const NumberWords& rules(const std::string& lang) {
  static std::map<std::string, NumberWords> loaded;
  auto [it, fresh] = loaded.try_emplace(lang);
  std::string why;
  if (fresh) {
    EXPECT_TRUE(it->second.read(mm::findAssets() / "lang" / (lang + ".numbers.json"), why)) << why;
  }
  return it->second;
}

// The currency as its file gives it.
eng::Currency names(const std::string& code) {
  eng::Currency out;
  std::string why;
  EXPECT_TRUE(eng::readCurrency(mm::findAssets() / "money" / (code + ".json"), out, why))
      << code << " " << why;
  return out;
}

// What the clips say, each clip's words after the other's.
std::string said(const std::string& lang, const std::string& code, long long minorUnits) {
  const auto& words = rules(lang);
  auto currency = names(code);
  auto vocabulary = words.vocabulary();
  for (auto& [clip, text] : eng::currencyVocabulary(words, currency, lang)) vocabulary[clip] = text;
  std::string out;
  for (const auto& clip : eng::spokenAmount(words, currency, lang, minorUnits)) {
    auto it = vocabulary.find(clip);
    out += (out.empty() ? "" : " ") + (it == vocabulary.end() ? "<" + clip + "?>" : it->second);
  }
  return out;
}

TEST(SpokenAmount, EachLanguageSaysAmountsAsItsSpeakersDo) {
  struct Case {
    const char* lang;
    const char* code;
    long long minorUnits;
    const char* words;
  };
  const Case cases[] = {
      {"en", "EUR", 5000, "fifty euros"},
      {"en", "EUR", 0, "zero euros"},
      {"en", "GBP", 100, "one pound"},
      {"en", "GBP", 150, "one pound fifty"},
      {"en", "GBP", 50, "fifty pence"},
      {"en", "GBP", 1, "one penny"},
      {"en", "INR", 2100, "twenty-one rupees"},
      {"en", "JPY", 500, "five hundred yen"},
      {"en", "JPY", 1000000, "one million yen"},
      {"fr", "EUR", 5000, "cinquante euros"},
      {"fr", "EUR", 150, "un euro cinquante"},
      {"fr", "EUR", 8000, "quatre-vingts euros"},
      {"fr", "EUR", 20000, "deux cents euros"},
      {"fr", "EUR", 5, "cinq centimes"},
      {"fr", "EUR", 0, "zéro euro"},
      {"fr", "EUR", 100000000, "un million d'euros"},
      {"fr", "GBP", 2100, "vingt et une livres"},
      {"fr", "JPY", 2000000, "deux millions de yens"},
      {"es", "EUR", 2100, "veintiún euros"},
      {"es", "EUR", 10000, "cien euros"},
      {"es", "EUR", 10100, "ciento un euros"},
      {"es", "EUR", 150, "un euro cincuenta"},
      {"es", "EUR", 121, "un euro veintiuno"},
      {"es", "EUR", 1, "un céntimo"},
      {"es", "EUR", 100000000, "un millón de euros"},
      {"es", "GBP", 2100, "veintiuna libras"},
      {"es", "GBP", 50000, "quinientas libras"},
      {"de", "EUR", 100, "ein Euro"},
      {"de", "EUR", 5050, "fünfzig Euro fünfzig"},
      {"de", "EUR", 1, "ein Cent"},
      {"de", "EUR", 100000000, "eine Million Euro"},
      {"de", "GBP", 100, "ein Pfund"},
      {"de", "INR", 100, "eine Rupie"},
      {"de", "INR", 2100, "einundzwanzig Rupien"},
      {"it", "EUR", 100, "un euro"},
      {"it", "EUR", 150, "un euro e cinquanta"},
      {"it", "EUR", 2100, "ventuno euro"},
      {"it", "EUR", 50, "cinquanta centesimi"},
      {"it", "EUR", 100000000, "un milione di euro"},
      {"it", "GBP", 100, "una sterlina"},
      {"pt", "BRL", 5000, "cinquenta reais"},
      {"pt", "BRL", 100, "um real"},
      {"pt", "BRL", 150, "um real e cinquenta"},
      {"pt", "BRL", 10000, "cem reais"},
      {"pt", "BRL", 1, "um centavo"},
      {"pt", "BRL", 100000000, "um milhão de reais"},
      {"pt", "GBP", 200, "duas libras"},
      {"pt", "GBP", 20000, "duzentas libras"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(said(c.lang, c.code, c.minorUnits), c.words)
        << c.lang << " " << c.code << " " << c.minorUnits;
}

TEST(SpokenAmount, TheClipsAreTheNumbersWordsThenTheCurrencysName) {
  using V = std::vector<std::string>;
  EXPECT_EQ(eng::spokenAmount(rules("de"), names("EUR"), "de", 235400),
            (V{"number.2", "number.1000", "number.300", "number.54", "money.EUR.other"}));
  EXPECT_EQ(eng::spokenAmount(rules("pt"), names("GBP"), "pt", 210000),
            (V{"number.2.f", "number.1000", "number.100", "money.GBP.other"}));
  EXPECT_EQ(eng::spokenAmount(rules("it"), names("EUR"), "it", 150),
            (V{"number.1", "money.EUR.one", "number.and", "number.50"}));
  EXPECT_EQ(eng::spokenAmount(rules("en"), names("JPY"), "en", 50000),
            (V{"number.50", "number.1000.many", "money.JPY.other"}));
  // Nothing to say for what no child's money can be.
  EXPECT_TRUE(eng::spokenAmount(rules("en"), names("EUR"), "en", -100).empty());
  EXPECT_TRUE(eng::spokenAmount(rules("en"), names("EUR"), "en", 1'000'000'000'00LL).empty());
}

TEST(SpokenAmount, ACurrencyWithoutALanguagesNamesIsRefused) {
  auto eur = names("EUR");
  eur.names.erase("fr");
  EXPECT_TRUE(eng::spokenAmount(rules("fr"), eur, "fr", 5000).empty());
  EXPECT_TRUE(eng::currencyVocabulary(rules("fr"), eur, "fr").empty());
  // A gender the number words do not know makes the file a damaged one.
  testing_support::TempDir dir;
  std::ifstream in(mm::findAssets() / "money" / "JPY.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.replace(text.find("\"gender\": \"m\""), 13, "\"gender\": \"x\"");
  std::ofstream(dir.path() / "JPY.json") << text;
  eng::Currency out;
  std::string why;
  EXPECT_FALSE(eng::readCurrency(dir.path() / "JPY.json", out, why));
  EXPECT_NE(why.find("gender"), std::string::npos) << why;
}

}  // namespace

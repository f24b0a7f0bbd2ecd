// Numbers in words from each language's rules: written as a native speaker writes them, with
// the forms that agree with a noun, every number its own words, each word a clip of the voice;
// a damaged rules file falls back to English's with one log line. On the desktop ICU's
// spell-out checks every language over the whole range, apart from the choices we made.
#include "engine/number_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "engine/catalog.h"
#include "engine/log.h"
#include "frontends/headless/game_driver.h"
#include "support/files.h"
#include "support/temp_dir.h"

#ifdef MM_HAVE_ICU
#include <unicode/rbnf.h>
#include <unicode/unistr.h>
#endif

namespace {

namespace fs = std::filesystem;
using eng::NumberForm;
using eng::NumberWords;
constexpr auto C = NumberForm::Count;
constexpr auto M = NumberForm::Masculine;
constexpr auto F = NumberForm::Feminine;

const NumberWords& rules(const std::string& lang) {
  static std::map<std::string, NumberWords> loaded;
  auto it = loaded.find(lang);
  if (it != loaded.end()) return it->second;
  NumberWords& w = loaded[lang];
  std::string why;
  EXPECT_TRUE(w.read(mm::findAssets() / "lang" / (lang + ".numbers.json"), why)) << why;
  return w;
}

struct Case {
  const char* lang;
  long long n;
  NumberForm form;
  const char* words;
};

// Checked as a native speaker writes them. English follows the British "and" ("one hundred
// and five"), as the game's English says "cash machine"; French keeps the traditional hyphens
// ("vingt et un", "deux cent mille"); German says "hundert" and "tausend" rather than
// "einhundert", "eintausend", as people say them.
const Case kCases[] = {
    {"en", 0, C, "zero"},
    {"en", 21, C, "twenty-one"},
    {"en", 100, C, "one hundred"},
    {"en", 105, C, "one hundred and five"},
    {"en", 1000, C, "one thousand"},
    {"en", 1005, C, "one thousand and five"},
    {"en", 1250, C, "one thousand two hundred and fifty"},
    {"en", 50000, C, "fifty thousand"},
    {"en", 999999, C, "nine hundred and ninety-nine thousand nine hundred and ninety-nine"},
    {"en", 1000000, C, "one million"},
    {"fr", 21, C, "vingt et un"},
    {"fr", 21, F, "vingt et une"},
    {"fr", 71, C, "soixante et onze"},
    {"fr", 80, C, "quatre-vingts"},
    {"fr", 81, F, "quatre-vingt-une"},
    {"fr", 91, C, "quatre-vingt-onze"},
    {"fr", 180, C, "cent quatre-vingts"},
    {"fr", 200, C, "deux cents"},
    {"fr", 201, C, "deux cent un"},
    {"fr", 1000, C, "mille"},
    {"fr", 2000, C, "deux mille"},
    {"fr", 80000, C, "quatre-vingt mille"},
    {"fr", 200000, C, "deux cent mille"},
    {"fr", 1000000, C, "un million"},
    {"fr", 2000000, C, "deux millions"},
    {"fr", 200000000, C, "deux cents millions"},
    {"es", 1, C, "uno"},
    {"es", 1, M, "un"},
    {"es", 1, F, "una"},
    {"es", 21, C, "veintiuno"},
    {"es", 21, M, "veintiún"},
    {"es", 21, F, "veintiuna"},
    {"es", 100, C, "cien"},
    {"es", 101, C, "ciento uno"},
    {"es", 500, M, "quinientos"},
    {"es", 500, F, "quinientas"},
    {"es", 21000, C, "veintiún mil"},
    {"es", 100000, C, "cien mil"},
    {"es", 200000, F, "doscientas mil"},
    {"es", 1000000, C, "un millón"},
    {"es", 3000000, C, "tres millones"},
    {"de", 1, C, "eins"},
    {"de", 1, M, "ein"},
    {"de", 1, F, "eine"},
    {"de", 21, C, "einundzwanzig"},
    {"de", 101, C, "hunderteins"},
    {"de", 2354, C, "zweitausenddreihundertvierundfünfzig"},
    {"de", 21000, C, "einundzwanzigtausend"},
    {"de", 101000, C, "hunderteintausend"},
    {"de", 1000000, C, "eine Million"},
    {"de", 2000500, C, "zwei Millionen fünfhundert"},
    {"it", 21, C, "ventuno"},
    {"it", 28, C, "ventotto"},
    {"it", 23, C, "ventitré"},
    {"it", 1, M, "un"},
    {"it", 103, C, "centotré"},
    {"it", 108, C, "centotto"},
    {"it", 180, C, "centottanta"},
    {"it", 1000, C, "mille"},
    {"it", 1001, C, "milleuno"},
    {"it", 2000, C, "duemila"},
    {"it", 21000, C, "ventunmila"},
    {"it", 23000, C, "ventitremila"},
    {"it", 1000000, C, "un milione"},
    {"pt", 1, F, "uma"},
    {"pt", 2, F, "duas"},
    {"pt", 21, M, "vinte e um"},
    {"pt", 100, C, "cem"},
    {"pt", 101, C, "cento e um"},
    {"pt", 200, M, "duzentos"},
    {"pt", 200, F, "duzentas"},
    {"pt", 1100, C, "mil e cem"},
    {"pt", 1234, C, "mil duzentos e trinta e quatro"},
    {"pt", 2000, F, "duas mil"},
    {"pt", 2050, C, "dois mil e cinquenta"},
    {"pt", 1000000, C, "um milhão"},
};

TEST(NumberWords, EachLanguageWritesNumbersAsItsSpeakersDo) {
  for (const Case& c : kCases)
    EXPECT_EQ(rules(c.lang).written(c.n, c.form), c.words)
        << c.lang << " " << c.n << " form " << static_cast<int>(c.form);
}

TEST(NumberWords, EveryNumberUpToAMillionHasWordsOfItsOwnAndNoDigits) {
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    SCOPED_TRACE(lang);
    const auto& w = rules(lang);
    std::set<std::string> seen;
    auto check = [&](long long n) {
      auto text = w.written(n);
      ASSERT_FALSE(text.empty()) << n;
      ASSERT_EQ(text.find_first_of("0123456789"), std::string::npos) << n << ": " << text;
      ASSERT_TRUE(seen.insert(text).second) << n << " reads like another number: " << text;
    };
    for (long long n = 0; n <= 2000; ++n) check(n);
    for (long long n = 2001; n <= 1'000'000; n += 97) check(n);
    check(NumberWords::kMax);
    EXPECT_EQ(w.written(-1), "");
    EXPECT_EQ(w.written(NumberWords::kMax + 1), "");
  }
}

TEST(NumberWords, EachWordIsAClipOfTheVocabulary) {
  const auto& fr = rules("fr");
  EXPECT_EQ(fr.clips(21, F), (std::vector<std::string>{"number.21.f"}));
  EXPECT_EQ(fr.clips(80000), (std::vector<std::string>{"number.80.more", "number.1000"}));
  EXPECT_EQ(fr.clips(2201),
            (std::vector<std::string>{"number.2", "number.1000", "number.200.more", "number.1"}));
  EXPECT_EQ(rules("es").clips(1, C), (std::vector<std::string>{"number.1.count"}));
  EXPECT_EQ(rules("de").clips(2354),
            (std::vector<std::string>{"number.2", "number.1000", "number.300", "number.54"}));
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    const auto& w = rules(lang);
    auto vocabulary = w.vocabulary();
    for (long long n : {0LL, 1LL, 21LL, 80LL, 101LL, 200LL, 999LL, 1000LL, 2001LL, 21000LL,
                        200000LL, 999999LL, 1000000LL, 2000000LL})
      for (auto form : {C, M, F})
        for (const auto& clip : w.clips(n, form))
          EXPECT_TRUE(vocabulary.count(clip)) << lang << " " << n << ": " << clip;
  }
}

TEST(NumberWords, ADamagedRulesFileIsRefusedAndTheLanguageCountsInEnglish) {
  testing_support::TempDir dir;
  NumberWords w;
  std::string why;
  EXPECT_FALSE(w.read(dir.path() / "xx.numbers.json", why));
  EXPECT_NE(why.find("missing"), std::string::npos) << why;
  auto fr = testing_support::slurp(mm::findAssets() / "lang" / "fr.numbers.json");
  const std::pair<std::string, std::string> damage[] = {
      {"\"99\": \"quatre-vingt-dix-neuf\"", "\"98x\": \"quatre-vingt-dix-neuf\""},
      {"\"m\": \"deux cents\"", "\"f\": \"deux cents\""},
      {"\"value\": 1000,", "\"value\": 10,"},
      {"\"below100\": {", "\"below100\": [{"},
  };
  for (const auto& [from, to] : damage) {
    auto broken = fr;
    ASSERT_NE(broken.find(from), std::string::npos) << from;
    broken.replace(broken.find(from), from.size(), to);
    testing_support::spit(dir.path() / "xx.numbers.json", broken);
    EXPECT_FALSE(w.read(dir.path() / "xx.numbers.json", why)) << to;
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(w.written(5), "");
  }

  // The catalog counts in English where a language's rules can't be read, and says so once.
  fs::copy_file(mm::findAssets() / "lang" / "en.numbers.json", dir.path() / "en.numbers.json");
  testing_support::spit(dir.path() / "fr.numbers.json", "{\"below100\": 5}");
  eng::Log log;
  eng::Catalog catalog(dir.path(), log);
  EXPECT_EQ(catalog.numbers("fr").written(21), "twenty-one");
  EXPECT_EQ(catalog.numbers("fr").written(22), "twenty-two");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("fr.numbers.json"), std::string::npos) << log.errors()[0];
}

#ifdef MM_HAVE_ICU
std::string icuSpellOut(icu::RuleBasedNumberFormat& f, long long n) {
  icu::UnicodeString out;
  f.format(static_cast<int64_t>(n), out);
  std::string s;
  out.toUTF8String(s);
  // ICU marks where a long word may break with soft hyphens.
  for (size_t p; (p = s.find("\xC2\xAD")) != std::string::npos;) s.erase(p, 2);
  return s;
}

// Where we chose otherwise than ICU's spell-out, on purpose: each rewrite turns ICU's words
// into ours, for every form or for one.
struct Choice {
  const char* lang;
  const char* icu;
  const char* ours;
  std::optional<NumberForm> only;
};
const Choice kChoices[] = {
    {"en",
     "hundred (one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|"
     "fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty|thirty|forty|fifty|"
     "sixty|seventy|eighty|ninety)",
     "hundred and $1"},
    {"en", "(thousand|million) ([a-z]+(-[a-z]+)?)$", "$1 and $2"},
    {"fr", "-et-", " et "},
    // "Cent" and "vingt" keep their plural before the noun "million"; ICU drops it.
    {"fr", "(deux|trois|quatre|cinq|six|sept|huit|neuf) cent millions", "$1 cents millions"},
    {"fr", "quatre-vingt millions", "quatre-vingts millions"},
    {"de", "(^|[a-zü])einhundert", "$1hundert"},
    {"de", "^eintausend", "tausend"},
    // ICU's spell-out says "doscientos mil" for feminine nouns too; speakers, and the
    // Academy's grammar, make the hundreds agree: "doscientas mil libras".
    {"es", "(cient|nient)os ((?:[^ ]+ ){0,3}?)mil( |$)", "$1as $2mil$3", NumberForm::Feminine},
    // Italian counts "centouno", "milleuno"; before a noun only 1 itself is "un" or "una"
    // ("un euro", "ventuno euro", "ventuno sterline"), and "ventun" is kept for "ventunmila".
    {"it", "(mille|mila|cento)un$", "$1uno"},
    {"it", "(t|nt)una?$", "$1uno"},
    {"it", "(cent|mil|mila)un mila", "$1unmila"},
    {"it", "(t|nt)unomila", "$1unmila"},
    // A compound ending in three takes its accent, "milletré" as "ventitré".
    {"it", "([a-z])tre$", "$1tré"},
    {"it", "trémila", "tremila"},
};

std::string ourChoices(const std::string& lang, std::string icu, NumberForm form) {
  for (const Choice& c : kChoices) {
    if (c.lang != lang || (c.only && *c.only != form)) continue;
    // Rewrites that make several changes in one word run until nothing changes.
    for (std::string before; before != icu;) {
      before = icu;
      icu = std::regex_replace(icu, std::regex(c.icu), c.ours);
    }
  }
  return icu;
}

TEST(NumberWords, IcuSpellOutAgreesApartFromOurChoices) {
  struct Set {
    NumberForm form;
    const char* icu;
  };
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    const auto& w = rules(lang);
    // English has no genders; ICU's numbering is its counting, and its cardinal forms agree
    // with nouns (apart from Portuguese, whose counting is the masculine).
    std::vector<Set> sets = {
        {C, lang == "pt" ? "%spellout-cardinal-masculine" : "%spellout-numbering"}};
    if (lang != "en")
      sets.insert(sets.end(),
                  {{M, "%spellout-cardinal-masculine"}, {F, "%spellout-cardinal-feminine"}});
    std::vector<std::unique_ptr<icu::RuleBasedNumberFormat>> icu;
    for (const Set& s : sets) {
      UErrorCode status = U_ZERO_ERROR;
      icu.push_back(std::make_unique<icu::RuleBasedNumberFormat>(
          icu::URBNF_SPELLOUT, icu::Locale(lang.c_str()), status));
      icu.back()->setDefaultRuleSet(icu::UnicodeString::fromUTF8(s.icu), status);
      ASSERT_TRUE(U_SUCCESS(status)) << lang << " " << s.icu;
    }
    int differ = 0;
    auto check = [&](long long n) {
      for (size_t k = 0; k < sets.size(); ++k) {
        const Set& s = sets[k];
        auto expected = ourChoices(lang, icuSpellOut(*icu[k], n), s.form);
        auto ours = w.written(n, s.form);
        if (ours != expected && ++differ <= 5)
          ADD_FAILURE() << lang << " " << n << " (" << s.icu << "): ours \"" << ours
                        << "\", ICU's (with our choices) \"" << expected << "\"";
      }
    };
    for (long long n = 0; n <= 1200; ++n) check(n);
    for (long long n = 1201; n <= 1'000'000; n += 313) check(n);
    for (long long n : {2'000'000LL, 21'000'000LL, 200'000'000LL}) check(n);
    EXPECT_EQ(differ, 0) << lang;
  }
}
#endif

}  // namespace

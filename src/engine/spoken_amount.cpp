#include "engine/spoken_amount.h"

#include <algorithm>

#include "engine/catalog.h"

namespace eng {

namespace {

std::string clipOf(const Currency& c, const char* name) { return "money." + c.code + "." + name; }

// A neuter noun counts as the masculine does ("ein Pfund").
NumberForm formOf(const std::string& gender) {
  return gender == "f" ? NumberForm::Feminine : NumberForm::Masculine;
}

}  // namespace

std::vector<std::string> spokenAmount(const NumberWords& words, const Currency& c,
                                      const std::string& lang, long long minorUnits) {
  std::vector<std::string> out;
  const auto names = c.names.find(lang);
  if (minorUnits < 0 || !words.loaded() || names == c.names.end()) return out;
  const long long unit = c.unit();
  const long long main = minorUnits / unit, minor = minorUnits % unit;
  if (main > NumberWords::kMax) return out;
  if (main > 0 || minor == 0) {
    out = words.clips(main, formOf(names->second.gender));
    out.push_back(clipOf(c, words.needsOf(main) ? "of" : words.singular(main) ? "one" : "other"));
  }
  if (minor > 0) {
    if (main == 0) {
      for (auto& clip : words.clips(minor, formOf(names->second.minorGender)))
        out.push_back(std::move(clip));
      out.push_back(clipOf(c, words.singular(minor) ? "minor.one" : "minor.other"));
    } else {
      // The cents after the euros are counted on their own: "un euro veintiuno".
      if (words.minorJoin()) out.push_back(words.minorJoin()->clip);
      for (auto& clip : words.clips(minor, NumberForm::Count)) out.push_back(std::move(clip));
    }
  }
  return out;
}

std::map<std::string, std::string> currencyVocabulary(const NumberWords& words, const Currency& c,
                                                      const std::string& lang) {
  const auto names = c.names.find(lang);
  if (names == c.names.end()) return {};
  const CurrencyNames& n = names->second;
  std::map<std::string, std::string> out{{clipOf(c, "one"), n.mainOne},
                                         {clipOf(c, "other"), n.mainOther}};
  if (words.withOf(n.mainOther) != n.mainOther) out[clipOf(c, "of")] = words.withOf(n.mainOther);
  // The currency's full name, said where a grown-up chooses the family's money.
  out[clipOf(c, "title")] = c.title(lang);
  if (c.minor > 0) {
    out[clipOf(c, "minor.one")] = n.minorOne;
    out[clipOf(c, "minor.other")] = n.minorOther;
  }
  return out;
}

std::map<std::string, std::map<std::string, std::string>> voiceWords(
    const std::filesystem::path& assets, std::string& error) {
  std::map<std::string, std::map<std::string, std::string>> out;
  std::vector<std::filesystem::path> currencies;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(assets / "money", ec))
    if (e.path().extension() == ".json") currencies.push_back(e.path());
  std::sort(currencies.begin(), currencies.end());
  for (const auto& lang : Catalog::languagesIn(assets / "lang")) {
    NumberWords words;
    if (!words.read(assets / "lang" / (lang + ".numbers.json"), error)) return {};
    auto& list = out[lang];
    list = words.vocabulary();
    for (const auto& file : currencies) {
      Currency currency;
      if (!readCurrency(file, currency, error)) {
        error = file.string() + ": " + error;
        return {};
      }
      if (!currency.names.count(lang)) {
        error = file.string() + ": it has no names in " + lang;
        return {};
      }
      for (auto& [clip, text] : currencyVocabulary(words, currency, lang)) list[clip] = text;
    }
  }
  return out;
}

}  // namespace eng

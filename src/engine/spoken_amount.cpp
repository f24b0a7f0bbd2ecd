#include "engine/spoken_amount.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/catalog.h"

namespace eng {

namespace {

using nlohmann::json;

std::string clipOf(const CurrencyWords& c, const char* name) {
  return "money." + c.code + "." + name;
}

bool gender(const json& names, const char* key, NumberForm& out) {
  if (!names.contains(key)) return true;
  const auto& g = names[key];
  // A neuter noun counts as the masculine does ("ein Pfund").
  if (g == "m" || g == "n")
    out = NumberForm::Masculine;
  else if (g == "f")
    out = NumberForm::Feminine;
  else
    return false;
  return true;
}

}  // namespace

bool readCurrencyWords(const std::string& fileText, const std::string& lang, CurrencyWords& out,
                       std::string& error) {
  json j = json::parse(fileText, nullptr, false);
  if (!j.is_object()) {
    error = "it is not JSON";
    return false;
  }
  try {
    CurrencyWords c;
    c.code = j.at("code").get<std::string>();
    c.minorDigits = j.at("minor").get<int>();
    if (c.code.empty() || c.minorDigits < 0 || c.minorDigits > 3) {
      error = "its code or minor unit is wrong";
      return false;
    }
    const json& names = j.at("names").at(lang);
    c.mainOne = names.at("main").at("one").get<std::string>();
    c.mainOther = names.at("main").at("other").get<std::string>();
    if (c.minorDigits > 0) {
      c.minorOne = names.at("minor").at("one").get<std::string>();
      c.minorOther = names.at("minor").at("other").get<std::string>();
    }
    if (!gender(names, "gender", c.mainForm) || !gender(names, "minorGender", c.minorForm)) {
      error = "a gender of its " + lang + " names is none of \"m\", \"f\", \"n\"";
      return false;
    }
    out = std::move(c);
  } catch (const std::exception& e) {
    error = std::string("its ") + lang + " names can't be read: " + e.what();
    return false;
  }
  return true;
}

bool readCurrencyWords(const std::filesystem::path& file, const std::string& lang,
                       CurrencyWords& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "it is missing";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return readCurrencyWords(text.str(), lang, out, error);
}

std::vector<std::string> spokenAmount(const NumberWords& words, const CurrencyWords& c,
                                      long long minorUnits) {
  std::vector<std::string> out;
  if (minorUnits < 0 || !words.loaded()) return out;
  long long unit = 1;
  for (int d = 0; d < c.minorDigits; ++d) unit *= 10;
  const long long main = minorUnits / unit, minor = minorUnits % unit;
  if (main > NumberWords::kMax) return out;
  if (main > 0 || minor == 0) {
    out = words.clips(main, c.mainForm);
    out.push_back(clipOf(c, words.needsOf(main) ? "of" : words.singular(main) ? "one" : "other"));
  }
  if (minor > 0) {
    if (main == 0) {
      for (auto& clip : words.clips(minor, c.minorForm)) out.push_back(std::move(clip));
      out.push_back(clipOf(c, words.singular(minor) ? "minor.one" : "minor.other"));
    } else {
      // The cents after the euros are counted on their own: "un euro veintiuno".
      if (words.minorJoin()) out.push_back(words.minorJoin()->clip);
      for (auto& clip : words.clips(minor, NumberForm::Count)) out.push_back(std::move(clip));
    }
  }
  return out;
}

std::map<std::string, std::string> currencyVocabulary(const NumberWords& words,
                                                      const CurrencyWords& c) {
  std::map<std::string, std::string> out{{clipOf(c, "one"), c.mainOne},
                                         {clipOf(c, "other"), c.mainOther}};
  if (words.withOf(c.mainOther) != c.mainOther) out[clipOf(c, "of")] = words.withOf(c.mainOther);
  if (c.minorDigits > 0) {
    out[clipOf(c, "minor.one")] = c.minorOne;
    out[clipOf(c, "minor.other")] = c.minorOther;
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
      CurrencyWords names;
      if (!readCurrencyWords(file, lang, names, error)) {
        error = file.string() + ": " + error;
        return {};
      }
      for (auto& [clip, text] : currencyVocabulary(words, names)) list[clip] = text;
    }
  }
  return out;
}

}  // namespace eng

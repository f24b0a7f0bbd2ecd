#pragma once
// Amounts of money said in words: "fifty euros", "cinquante euros", "one pound fifty",
// "cinquenta reais", "un million d'euros". The numbers come from the language's number words,
// the currency's names (singular, plural, gender) from its file, assets/money/<code>.json;
// the result is the list of clips the voice plays one after the other.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/number_words.h"

namespace eng {

// One currency's names in one language.
struct CurrencyWords {
  std::string code;     // "EUR"
  int minorDigits = 2;  // 0 where there is no minor unit (JPY)
  NumberForm mainForm = NumberForm::Masculine, minorForm = NumberForm::Masculine;
  std::string mainOne, mainOther, minorOne, minorOther;  // "euro", "euros", "cent", "cents"
};

// Reads the names of `lang` from a currency file's text; false, with the reason in `error`,
// where the file is no currency or lacks that language's names.
bool readCurrencyWords(const std::string& fileText, const std::string& lang, CurrencyWords& out,
                       std::string& error);
bool readCurrencyWords(const std::filesystem::path& file, const std::string& lang,
                       CurrencyWords& out, std::string& error);

// The clips that say `minorUnits` of the currency: the main amount and its name, then the
// minor amount, whose name is said only when there is no main amount ("fifty cents"). Empty
// for a negative amount or one past the words' range.
std::vector<std::string> spokenAmount(const NumberWords& words, const CurrencyWords& currency,
                                      long long minorUnits);

// The clips of the currency's names, by id, with their words: what the voice tool makes.
std::map<std::string, std::string> currencyVocabulary(const NumberWords& words,
                                                      const CurrencyWords& currency);

// Every word the voice says apart from the instructions and the digits, by language and clip
// id: the number words and each currency's names (assets/money/*.json). The voice tool makes
// one clip of each. `error` says what couldn't be read.
std::map<std::string, std::map<std::string, std::string>> voiceWords(
    const std::filesystem::path& assets, std::string& error);

}  // namespace eng

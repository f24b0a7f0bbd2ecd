#pragma once
// Amounts of money said in words: "fifty euros", "cinquante euros", "one pound fifty",
// "cinquenta reais", "un million d'euros". The numbers come from the language's number words,
// the currency's names (singular, plural, gender) from its file, assets/money/<code>.json, as
// the currency loader reads it; the result is the list of clips the voice plays one after the
// other.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/currency.h"
#include "engine/number_words.h"

namespace eng {

// The clips that say `minorUnits` of the currency in `lang` (the language of `words`): the
// main amount and its name, then the minor amount, whose name is said only when there is no
// main amount ("fifty cents"). Empty for a negative amount, one past the words' range, or a
// currency without names in that language.
std::vector<std::string> spokenAmount(const NumberWords& words, const Currency& currency,
                                      const std::string& lang, long long minorUnits);

// The clips of the currency's names in `lang`, by id, with their words: what the voice tool
// makes. Empty where the currency has no names in that language.
std::map<std::string, std::string> currencyVocabulary(const NumberWords& words,
                                                      const Currency& currency,
                                                      const std::string& lang);

// Every word the voice says apart from the instructions and the digits, by language and clip
// id: the number words and each currency's names (assets/money/*.json). The voice tool makes
// one clip of each. `error` says what couldn't be read.
std::map<std::string, std::map<std::string, std::string>> voiceWords(
    const std::filesystem::path& assets, std::string& error);

}  // namespace eng

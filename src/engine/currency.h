#pragma once
// A currency as data: one file each, assets/money/<ISO 4217 code>.json, with its minor unit,
// the scale that makes the game's amounts feel right there, every coin and note in
// circulation (which notes a cash machine pays out) and its names in the game's languages.
// A new currency is a new file; nothing here names one.
//
// Amounts inside the game are always integers of the minor unit (cents, pence, yen).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Log;

using Amount = std::int64_t;

struct MoneyPiece {
  enum class Kind { coin, note };
  Amount value = 0;  // minor units
  Kind kind = Kind::coin;
  std::string colour;           // "#RRGGBB"
  float width = 0, height = 0;  // mm; a coin's diameter is both
  bool atm = false;             // a cash machine pays this note out
  bool isNote() const { return kind == Kind::note; }
  // "coin_50", "note_1000": the name of its picture and of its objects.
  std::string id() const;
};

struct CurrencyNames {
  std::string mainOne, mainOther;               // "euro", "euros"
  std::string minorOne, minorOther;             // empty for a currency with no minor unit
  std::string gender = "m", minorGender = "m";  // "m", "f" or "n" (a neuter says as "m")
  // The locale that writes this currency in this language where the pair has one of its own
  // ("fr-CA" for French and Canadian dollars); empty: the language's own way.
  std::string locale;
};

struct Currency {
  std::string code;  // "EUR"
  int minor = 2;     // digits of the minor unit
  int scale = 1;     // the game's amounts are main units times this
  std::string symbol;
  std::vector<std::string> regions;            // where it is the home currency ("DE", "FR", ...)
  std::vector<MoneyPiece> pieces;              // smallest first
  std::map<std::string, CurrencyNames> names;  // by game language
  // What a grown-up calls it when choosing ("US dollar", "dollar canadien"), by game language.
  std::map<std::string, std::string> titles;

  // One main unit in minor units: 100 for cents, 1 for yen.
  Amount unit() const;
  // One of the game's own amounts (fast cash 10, a withdrawal of 50) in minor units.
  Amount gameAmount(Amount mainUnits) const { return mainUnits * scale * unit(); }
  // The names in one language, English where a language lacks them.
  const CurrencyNames& namesIn(const std::string& language) const;
  // Its title in one language, else the English one, else the code.
  std::string title(const std::string& language) const;
  const MoneyPiece* piece(MoneyPiece::Kind kind, Amount value) const;
  // The smallest coin.
  const MoneyPiece* smallestCoin() const;
  // The coin a vending machine takes while one coin buys one treat: the coin of one main unit
  // times the scale (€1, £1, ¥100, MX$10), else the largest coin below it, else the smallest.
  const MoneyPiece* vendingCoin() const;
};

// Reads one currency file; false with the reason in `error` for a missing or damaged one.
bool readCurrency(const std::filesystem::path& file, Currency& out, std::string& error);

// The codes of the currency files in a folder, sorted.
std::vector<std::string> currencyCodes(const std::filesystem::path& dir);

// "en-GB" -> "GB", "de_CH.UTF-8" -> "CH", "zh-Hant-TW" -> "TW", "fr", "es-419" -> "".
std::string regionOfLocale(const std::string& locale);

// The currency a language falls back on when no locale names a region the game knows.
std::string defaultCurrencyOfLanguage(const std::string& language);

}  // namespace eng

#pragma once
// The family's money: which currency the game plays in, and amounts written in it.
// The currency is the stored setting "currency" if a grown-up chose one, else the currency of
// the region of the system's first preferred locale that names a region the game has a
// currency for ("en-GB" -> GBP, "ja-JP" -> JPY), else the language's own (English: USD, the
// Portuguese of CLDR's default: BRL, the other languages: EUR). An unknown stored code or a
// damaged currency file costs one log line; the game plays on in the language's currency.
//
// Game code uses the three short forms at the bottom: MoneyText, CurrentCurrency, PluralOf.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/currency.h"
#include "engine/number_format.h"

namespace eng {

class Catalog;
class Log;
class Settings;

class Money {
 public:
  Money(std::filesystem::path dir, Settings& settings, const Catalog& catalog,
        std::vector<std::string> preferredLocales, std::shared_ptr<NumberFormat> format, Log& log);

  // The currency the game plays in now (follows the stored setting and the language).
  const Currency& currency();
  // Stores a grown-up's choice; an unknown code changes nothing and says so.
  bool setCurrency(const std::string& code);
  // Every currency the game ships, by code, in code order (the parents' chooser).
  const std::vector<std::string>& codes() const { return codes_; }
  // A shipped currency, or null for an unknown or damaged one (one log line the first time).
  const Currency* find(const std::string& code);

  // An amount of the current currency, written in the current language.
  std::string text(Amount minorUnits);
  // An amount of any currency, written in any language (tests, the chooser).
  std::string text(const Currency& currency, const std::string& language, Amount minorUnits);
  // The CLDR plural category of n in the current language.
  std::string plural(Amount n);
  NumberFormat& format() { return *format_; }

  static constexpr const char* kSetting = "currency";

 private:
  const Currency* fromLocales();
  std::filesystem::path dir_;
  Settings& settings_;
  const Catalog& catalog_;
  std::vector<std::string> preferredLocales_;
  std::shared_ptr<NumberFormat> format_;
  Log& log_;
  std::vector<std::string> codes_;
  std::map<std::string, std::optional<Currency>> loaded_;  // nullopt: unknown or damaged
  std::set<std::string> complained_;
  Currency bare_;  // plays when not one currency file can be read
};

// The text of an amount (minor units) in the current currency and language: "$5,267".
std::string MoneyText(Amount minorUnits);
// The currency the game plays in now.
const Currency& CurrentCurrency();
// The plural category of n in the current language ("one", "other", ...).
std::string PluralOf(Amount n);

}  // namespace eng

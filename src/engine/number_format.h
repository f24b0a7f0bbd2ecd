#pragma once
// The platform seam for writing numbers as a language writes them. The engine never formats
// an amount itself: a front end hands it a NumberFormat made from the platform's own
// library (ICU on the desktop and headless, the browser's Intl in the web build), and the
// engine turns what any of them writes into the one form the game pins.
#include <memory>
#include <string>

#include "engine/currency.h"

namespace eng {

// How one amount is to be written.
struct AmountStyle {
  std::string locale;      // a BCP 47 tag: "fr-CA"
  std::string code;        // ISO 4217
  int minorDigits = 2;     // of the currency
  int fractionDigits = 2;  // written after the decimal separator: 0 or minorDigits
  // Digits grouped only from five on ("1234,56 €", "12.345,56 €"), whatever the locale's data
  // of this library's age says.
  bool groupFromFive = false;
};

class NumberFormat {
 public:
  virtual ~NumberFormat() = default;
  // `minorUnits` of a currency written as `style` says.
  virtual std::string currency(const AmountStyle& style, Amount minorUnits) = 0;
  // The CLDR plural category ("zero", "one", "two", "few", "many", "other") of a whole number.
  virtual std::string pluralCategory(const std::string& language, Amount n) = 0;
};

// The platform's NumberFormat. Each platform library defines it: frontends/icu for the
// desktop and headless builds, frontends/web for the browser.
std::shared_ptr<NumberFormat> systemNumberFormat();

// A stand-in for engines run without a front end (the engine's own tests): "EUR 5267.50",
// plural "one" for 1 only.
std::shared_ptr<NumberFormat> plainNumberFormat();

// The stand-in's amount text: also what a platform library's NumberFormat writes when the
// library fails, so that every build falls back to the same words.
std::string plainAmount(const AmountStyle& style, Amount minorUnits);

// Where platform libraries of different ages write the same amount differently, the one form
// the game shows: Swiss grouping with U+0027 (the newer CLDR data), not U+2019.
std::string normaliseAmountText(std::string text);

// An amount as a plain decimal text, "-1234.05" for -123405 with two minor digits: the
// platform libraries read it exactly, where a double could round.
std::string decimalText(Amount minorUnits, int minorDigits);

// The locale an amount is written for: the currency's own locale for the language where the
// pair has one (French + CAD -> "fr-CA"), else the language itself.
std::string amountLocale(const Currency& currency, const std::string& language);

// The whole amount text: decimals only where the amount has minor units ("£1.50", "£2").
std::string formatAmount(NumberFormat& format, const Currency& currency,
                         const std::string& language, Amount minorUnits);

}  // namespace eng

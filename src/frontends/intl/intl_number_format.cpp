// Amounts and plural forms written by the browser's Intl (intl.js beside this file), for the
// browser build and its script mode under node.
#include "engine/number_format.h"

extern "C" {
// An amount ("-1234.05") written by Intl.NumberFormat; the bytes written, 0 when Intl failed.
int mm_intl_currency(const char* locale, const char* code, const char* amount, int fraction,
                     int groupFromFive, char* out, int size);
// The plural category of n by Intl.PluralRules.
void mm_intl_plural(const char* language, double n, char* out, int size);
}

namespace eng {

namespace {

class IntlNumberFormat final : public NumberFormat {
 public:
  std::string currency(const AmountStyle& style, Amount minorUnits) override {
    char out[128] = {};
    const bool written =
        mm_intl_currency(style.locale.c_str(), style.code.c_str(),
                         decimalText(minorUnits, style.minorDigits).c_str(), style.fractionDigits,
                         style.groupFromFive ? 1 : 0, out, sizeof out) > 0;
    return written ? std::string(out) : plainAmount(style, minorUnits);
  }

  std::string pluralCategory(const std::string& language, Amount n) override {
    char out[16] = {};
    mm_intl_plural(language.c_str(), static_cast<double>(n), out, sizeof out);
    return out;
  }
};

}  // namespace

std::shared_ptr<NumberFormat> systemNumberFormat() { return std::make_shared<IntlNumberFormat>(); }

}  // namespace eng

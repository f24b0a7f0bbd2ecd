// Amounts and plural forms written by ICU (Debian's libicu), for the desktop and headless
// builds: the browser has its own Intl (frontends/web).
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "engine/number_format.h"

namespace eng {

namespace {

class IcuNumberFormat final : public NumberFormat {
 public:
  std::string currency(const AmountStyle& style, Amount minorUnits) override {
    UErrorCode status = U_ZERO_ERROR;
    auto& fmt = formatter(style);
    auto text = fmt.formatDecimal(decimalText(minorUnits, style.minorDigits), status);
    std::string out;
    if (U_SUCCESS(status)) text.toString(status).toUTF8String(out);
    return U_SUCCESS(status) ? out : plainAmount(style, minorUnits);
  }

  std::string pluralCategory(const std::string& language, Amount n) override {
    auto& rules = rules_[language];
    if (!rules) {
      UErrorCode status = U_ZERO_ERROR;
      rules.reset(icu::PluralRules::forLocale(icu::Locale(language.c_str()), status));
      if (U_FAILURE(status)) rules.reset();
    }
    if (!rules) return n == 1 ? "one" : "other";
    std::string out;
    rules->select(static_cast<int32_t>(std::min<Amount>(std::llabs(n), INT32_MAX)))
        .toUTF8String(out);
    return out;
  }

 private:
  icu::number::LocalizedNumberFormatter& formatter(const AmountStyle& style) {
    auto key = style.locale + "|" + style.code + "|" + std::to_string(style.fractionDigits) +
               (style.groupFromFive ? "|5" : "");
    auto it = formatters_.find(key);
    if (it != formatters_.end()) return it->second;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString iso(style.code.c_str(), -1, US_INV);
    auto fmt =
        icu::number::NumberFormatter::withLocale(icu::Locale::forLanguageTag(style.locale, status))
            .unit(icu::CurrencyUnit(iso.getTerminatedBuffer(), status))
            .precision(icu::number::Precision::fixedFraction(style.fractionDigits))
            .grouping(style.groupFromFive ? UNUM_GROUPING_MIN2 : UNUM_GROUPING_AUTO);
    return formatters_.emplace(key, std::move(fmt)).first->second;
  }

  std::map<std::string, icu::number::LocalizedNumberFormatter> formatters_;
  std::map<std::string, std::unique_ptr<icu::PluralRules>> rules_;
};

}  // namespace

std::shared_ptr<NumberFormat> systemNumberFormat() { return std::make_shared<IcuNumberFormat>(); }

}  // namespace eng

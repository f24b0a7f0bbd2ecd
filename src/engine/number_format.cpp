#include "engine/number_format.h"

namespace eng {

namespace {

class PlainNumberFormat final : public NumberFormat {
 public:
  std::string currency(const AmountStyle& style, Amount minorUnits) override {
    return plainAmount(style, minorUnits);
  }
  std::string pluralCategory(const std::string&, Amount n) override {
    return n == 1 ? "one" : "other";
  }
};

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::shared_ptr<NumberFormat> plainNumberFormat() { return std::make_shared<PlainNumberFormat>(); }

std::string plainAmount(const AmountStyle& style, Amount minorUnits) {
  auto text = decimalText(minorUnits, style.minorDigits);
  if (style.fractionDigits == 0 && style.minorDigits > 0)
    text.erase(text.size() - style.minorDigits - 1);
  return style.code + " " + text;
}

std::string normaliseAmountText(std::string text) {
  replaceAll(text, "\xE2\x80\x99", "'");  // U+2019 RIGHT SINGLE QUOTATION MARK
  return text;
}

std::string decimalText(Amount minorUnits, int minorDigits) {
  std::string digits = std::to_string(minorUnits < 0 ? -minorUnits : minorUnits);
  if (minorDigits > 0) {
    if (digits.size() <= static_cast<size_t>(minorDigits))
      digits.insert(0, static_cast<size_t>(minorDigits) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(minorDigits), ".");
  }
  return (minorUnits < 0 ? "-" : "") + digits;
}

std::string amountLocale(const Currency& currency, const std::string& language) {
  auto it = currency.names.find(language);
  if (it != currency.names.end() && !it->second.locale.empty()) return it->second.locale;
  return language;
}

std::string formatAmount(NumberFormat& format, const Currency& currency,
                         const std::string& language, Amount minorUnits) {
  AmountStyle style;
  style.locale = amountLocale(currency, language);
  style.code = currency.code;
  style.minorDigits = currency.minor;
  style.fractionDigits = minorUnits % currency.unit() != 0 ? currency.minor : 0;
  // The newer CLDR data groups Italian from five digits, as it always did Spanish; older
  // libraries still write "1.234,56 €", so the game asks every build for the newer form.
  style.groupFromFive = language == "it";
  return normaliseAmountText(format.currency(style, minorUnits));
}

}  // namespace eng

#include "engine/number_format.h"

#include <cstdlib>

namespace eng {

namespace {

class PlainNumberFormat final : public NumberFormat {
 public:
  std::string currency(const std::string&, const std::string& code, Amount minorUnits,
                       int minorDigits, int fractionDigits) override {
    Amount unit = 1;
    for (int i = 0; i < minorDigits; ++i) unit *= 10;
    std::string text = code + " " + (minorUnits < 0 ? "-" : "");
    Amount whole = std::llabs(minorUnits / unit), part = std::llabs(minorUnits % unit);
    text += std::to_string(whole);
    if (fractionDigits > 0) {
      std::string digits = std::to_string(part);
      text += "." + std::string(static_cast<size_t>(minorDigits) - digits.size(), '0') + digits;
    }
    return text;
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

std::shared_ptr<NumberFormat> plainNumberFormat() {
  return std::make_shared<PlainNumberFormat>();
}

std::string normaliseAmountText(std::string text) {
  replaceAll(text, "\xE2\x80\x99", "'");  // U+2019 RIGHT SINGLE QUOTATION MARK
  return text;
}

std::string amountLocale(const Currency& currency, const std::string& language) {
  auto it = currency.names.find(language);
  if (it != currency.names.end() && !it->second.locale.empty()) return it->second.locale;
  return language;
}

std::string formatAmount(NumberFormat& format, const Currency& currency,
                         const std::string& language, Amount minorUnits) {
  int fraction = minorUnits % currency.unit() != 0 ? currency.minor : 0;
  return normaliseAmountText(format.currency(amountLocale(currency, language), currency.code,
                                             minorUnits, currency.minor, fraction));
}

}  // namespace eng

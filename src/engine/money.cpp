#include "engine/money.h"

#include <algorithm>

#include "engine/catalog.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace eng {

namespace fs = std::filesystem;

Money::Money(fs::path dir, Settings& settings, const Catalog& catalog,
             std::vector<std::string> preferredLocales, std::shared_ptr<NumberFormat> format,
             Log& log)
    : dir_(std::move(dir)),
      settings_(settings),
      catalog_(catalog),
      preferredLocales_(std::move(preferredLocales)),
      format_(format ? std::move(format) : plainNumberFormat()),
      log_(log),
      codes_(currencyCodes(dir_)) {
  // With no currency file at all the game still plays: in whole units of no named currency.
  bare_.code = "XXX";
  bare_.minor = 0;
  bare_.symbol = "\xC2\xA4";
  bare_.pieces = {{1, MoneyPiece::Kind::coin, "#C0C0C8", 22, 22, false},
                  {10, MoneyPiece::Kind::note, "#6DB06A", 140, 70, true},
                  {50, MoneyPiece::Kind::note, "#5B86C5", 140, 70, true},
                  {100, MoneyPiece::Kind::note, "#D0605A", 140, 70, true}};
  bare_.names["en"] = {"coin", "coins", "", "", "m", "m", ""};
}

const Currency* Money::find(const std::string& code) {
  auto it = loaded_.find(code);
  if (it != loaded_.end()) return it->second ? &*it->second : nullptr;
  auto& slot = loaded_[code];
  if (std::find(codes_.begin(), codes_.end(), code) == codes_.end()) return nullptr;
  Currency c;
  std::string why;
  if (!readCurrency(dir_ / (code + ".json"), c, why) || c.code != code) {
    if (why.empty()) why = "it names another currency";
    log_.error("Currency file " + (dir_ / (code + ".json")).string() + " couldn't be read: " + why);
    complained_.insert(code);
    return nullptr;
  }
  slot = std::move(c);
  return &*slot;
}

const Currency* Money::fromLocales() {
  for (const auto& locale : preferredLocales_) {
    auto region = regionOfLocale(locale);
    if (region.empty()) continue;
    for (const auto& code : codes_)
      if (const auto* c = find(code);
          c && std::find(c->regions.begin(), c->regions.end(), region) != c->regions.end())
        return c;
  }
  return nullptr;
}

const Currency& Money::currency() {
  if (auto stored = settings_.GetString(kSetting); !stored.empty()) {
    if (const auto* c = find(stored)) return *c;
    if (complained_.insert(stored).second)
      log_.error("Currency '" + stored + "' is not one the game has: using " +
                 defaultCurrencyOfLanguage(catalog_.language()));
  } else if (const auto* c = fromLocales()) {
    return *c;
  }
  if (const auto* c = find(defaultCurrencyOfLanguage(catalog_.language()))) return *c;
  for (const auto& code : codes_)
    if (const auto* c = find(code)) return *c;
  return bare_;
}

bool Money::setCurrency(const std::string& code) {
  if (!find(code)) {
    log_.error("Currency '" + code + "' is not one the game has: keeping " + currency().code);
    return false;
  }
  settings_.SetString(kSetting, code);
  return true;
}

std::string Money::text(Amount minorUnits) {
  return text(currency(), catalog_.language(), minorUnits);
}

std::string Money::text(const Currency& currency, const std::string& language, Amount minorUnits) {
  return formatAmount(*format_, currency, language, minorUnits);
}

std::string Money::plural(Amount n) { return format_->pluralCategory(catalog_.language(), n); }

Money& Engine::money() {
  if (!money_)
    money_ = std::make_unique<Money>(config_.assetsDir / "money", *settings_, *catalog_,
                                     config_.preferredLocales, config_.numbers, log_);
  return *money_;
}

std::string MoneyText(Amount minorUnits) { return Engine::current().money().text(minorUnits); }
const Currency& CurrentCurrency() { return Engine::current().money().currency(); }
std::string PluralOf(Amount n) { return Engine::current().money().plural(n); }

}  // namespace eng

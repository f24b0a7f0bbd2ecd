#pragma once
// The money service on its own: a catalog, settings kept in memory and the platform's number
// library, on the checkout's currency files or on a copy a test may damage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/catalog.h"
#include "engine/log.h"
#include "engine/money.h"
#include "engine/settings.h"

namespace mm::test {

struct MoneyRig {
  explicit MoneyRig(std::string language = "en", std::vector<std::string> locales = {},
                    std::filesystem::path dir = std::filesystem::path(MM_SOURCE_ASSETS) / "money")
      : settings("", log),
        catalog(std::filesystem::path(MM_SOURCE_ASSETS) / "lang", log),
        money(std::move(dir), settings, catalog, std::move(locales), eng::systemNumberFormat(),
              log) {
    catalog.setLanguage(language);
    catalog.pluralOf = [this](const std::string& lang, long long n) {
      return money.format().pluralCategory(lang, n);
    };
  }
  eng::Log log;
  eng::Settings settings;
  eng::Catalog catalog;
  eng::Money money;
};

}  // namespace mm::test

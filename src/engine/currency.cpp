#include "engine/currency.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/asset_file.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The currency of a language that names no region: CLDR's likely region for it (en -> US,
// pt -> BR, es -> ES ...).
const std::map<std::string, std::string>& languageCurrencies() {
  static const std::map<std::string, std::string> table{
      {"en", "USD"}, {"es", "EUR"}, {"fr", "EUR"}, {"de", "EUR"}, {"it", "EUR"}, {"pt", "BRL"}};
  return table;
}

bool isColour(const std::string& s) {
  return s.size() == 7 && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c) != 0; });
}

std::string str(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool readPiece(const nlohmann::json& j, MoneyPiece& p, std::string& error) {
  if (!j.is_object() || !j.contains("value") || !j["value"].is_number_integer()) {
    error = "a piece has no whole value";
    return false;
  }
  p.value = j["value"].get<Amount>();
  std::string kind = str(j, "kind");
  if (kind != "coin" && kind != "note") {
    error = "a piece is neither a coin nor a note";
    return false;
  }
  p.kind = kind == "coin" ? MoneyPiece::Kind::coin : MoneyPiece::Kind::note;
  p.colour = str(j, "colour");
  if (!isColour(p.colour)) {
    error = "piece " + p.id() + " has no colour";
    return false;
  }
  const auto& size = j.contains("size") ? j["size"] : nlohmann::json();
  if (p.kind == MoneyPiece::Kind::coin && size.is_number()) {
    p.width = p.height = size.get<float>();
  } else if (p.kind == MoneyPiece::Kind::note && size.is_array() && size.size() == 2 &&
             size[0].is_number() && size[1].is_number()) {
    p.width = size[0].get<float>();
    p.height = size[1].get<float>();
  }
  if (!(p.width > 0 && p.height > 0) || p.value <= 0) {
    error = "piece " + p.id() + " has no size or value";
    return false;
  }
  p.atm = j.value("atm", false);
  return true;
}

bool readNames(const nlohmann::json& j, CurrencyNames& n, bool hasMinor) {
  if (!j.is_object() || !j.contains("main")) return false;
  n.mainOne = str(j["main"], "one");
  n.mainOther = str(j["main"], "other");
  if (hasMinor && j.contains("minor")) {
    n.minorOne = str(j["minor"], "one");
    n.minorOther = str(j["minor"], "other");
  }
  if (auto g = str(j, "gender"); !g.empty()) n.gender = g;
  n.minorGender = str(j, "minorGender").empty() ? n.gender : str(j, "minorGender");
  n.locale = str(j, "locale");
  return !n.mainOne.empty() && !n.mainOther.empty() &&
         (!hasMinor || (!n.minorOne.empty() && !n.minorOther.empty()));
}

}  // namespace

std::string MoneyPiece::id() const {
  return std::string(isNote() ? "note_" : "coin_") + std::to_string(value);
}

Amount Currency::unit() const {
  Amount u = 1;
  for (int i = 0; i < minor; ++i) u *= 10;
  return u;
}

const CurrencyNames& Currency::namesIn(const std::string& language) const {
  if (auto it = names.find(language); it != names.end()) return it->second;
  if (auto it = names.find("en"); it != names.end()) return it->second;
  static const CurrencyNames none;
  return names.empty() ? none : names.begin()->second;
}

std::string Currency::title(const std::string& language) const {
  for (const std::string& l : {language, std::string("en")})
    if (auto it = titles.find(l); it != titles.end()) return it->second;
  return code;
}

const MoneyPiece* Currency::piece(MoneyPiece::Kind kind, Amount value) const {
  for (const auto& p : pieces)
    if (p.kind == kind && p.value == value) return &p;
  return nullptr;
}

const MoneyPiece* Currency::smallestCoin() const {
  for (const auto& p : pieces)
    if (!p.isNote()) return &p;
  return nullptr;
}

const MoneyPiece* Currency::vendingCoin() const {
  const MoneyPiece* best = nullptr;
  for (const auto& p : pieces)
    if (!p.isNote() && p.value <= gameAmount(1) && (!best || p.value > best->value)) best = &p;
  return best ? best : smallestCoin();
}

bool readCurrency(const fs::path& file, Currency& out, std::string& error) {
  auto read = readAsset(file, AssetKind::config);
  if (!read.ok) {
    error = read.problem;
    return false;
  }
  auto j = nlohmann::json::parse(read.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  Currency c;
  c.code = str(j, "code");
  if (c.code.size() != 3 ||
      !std::all_of(c.code.begin(), c.code.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; })) {
    error = "it has no ISO 4217 code";
    return false;
  }
  if (!j.contains("minor") || !j["minor"].is_number_integer() || j["minor"] < 0 || j["minor"] > 3 ||
      !j.contains("scale") || !j["scale"].is_number_integer() || j["scale"] < 1 ||
      j["scale"] > 10000) {
    error = "its minor unit or scale is missing or out of range";
    return false;
  }
  c.minor = j["minor"].get<int>();
  c.scale = j["scale"].get<int>();
  c.symbol = str(j, "symbol");
  if (j.contains("regions") && j["regions"].is_array())
    for (const auto& r : j["regions"])
      if (r.is_string()) c.regions.push_back(r.get<std::string>());
  if (!j.contains("pieces") || !j["pieces"].is_array() || j["pieces"].empty()) {
    error = "it has no coins or notes";
    return false;
  }
  for (const auto& pj : j["pieces"]) {
    MoneyPiece p;
    if (!readPiece(pj, p, error)) return false;
    c.pieces.push_back(p);
  }
  std::stable_sort(c.pieces.begin(), c.pieces.end(),
                   [](const MoneyPiece& a, const MoneyPiece& b) { return a.value < b.value; });
  if (!c.smallestCoin() || std::none_of(c.pieces.begin(), c.pieces.end(),
                                        [](const auto& p) { return p.isNote() && p.atm; })) {
    error = "it needs a coin and a note that a cash machine pays out";
    return false;
  }
  if (j.contains("names") && j["names"].is_object())
    for (auto it = j["names"].begin(); it != j["names"].end(); ++it) {
      CurrencyNames n;
      if (!readNames(*it, n, c.minor > 0)) {
        error = "its names in '" + it.key() + "' are incomplete";
        return false;
      }
      // The gender of the noun picks the number's form when the amount is said.
      for (const auto* g : {&n.gender, &n.minorGender})
        if (*g != "m" && *g != "f" && *g != "n") {
          error = "a gender of its names in '" + it.key() + "' is none of \"m\", \"f\", \"n\"";
          return false;
        }
      c.names[it.key()] = n;
    }
  if (j.contains("titles") && j["titles"].is_object())
    for (auto it = j["titles"].begin(); it != j["titles"].end(); ++it)
      if (it->is_string() && !it->get<std::string>().empty())
        c.titles[it.key()] = it->get<std::string>();
  if (!c.names.count("en")) {
    error = "it has no English names";
    return false;
  }
  out = std::move(c);
  return true;
}

std::vector<std::string> currencyCodes(const fs::path& dir) {
  std::vector<std::string> codes;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    auto stem = p.stem().string();
    if (p.extension() == ".json" && stem.size() == 3 &&
        std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
      codes.push_back(stem);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::string regionOfLocale(const std::string& locale) {
  std::string tag = locale.substr(0, locale.find_first_of(".@"));
  std::replace(tag.begin(), tag.end(), '_', '-');
  size_t start = tag.find('-');
  while (start != std::string::npos) {
    size_t end = tag.find('-', start + 1);
    std::string part = tag.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    if (part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
        std::isalpha(static_cast<unsigned char>(part[1]))) {
      for (auto& ch : part) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return part;
    }
    start = end;
  }
  return {};
}

std::string defaultCurrencyOfLanguage(const std::string& language) {
  const auto& t = languageCurrencies();
  auto it = t.find(language);
  return it != t.end() ? it->second : "USD";
}

}  // namespace eng

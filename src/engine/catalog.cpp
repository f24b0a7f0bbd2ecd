#include "engine/catalog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/asset_file.h"
#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// A catalog is a few hundred short texts; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxCatalogBytes = 1 << 20;

bool flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string>& out, std::string& error) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string id = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object()) {
      if (!flatten(*it, id, out, error)) return false;
    } else if (it->is_string()) {
      out[id] = it->get<std::string>();
    } else {
      error = "'" + id + "' is neither a text nor a group of texts";
      return false;
    }
  }
  return true;
}
}  // namespace

std::vector<std::string> Catalog::languagesIn(const fs::path& langDir) {
  std::vector<std::string> codes;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(langDir, ec)) {
    const auto& p = entry.path();
    std::string code = p.stem().string();
    bool letters =
        code.size() >= 2 && code.size() <= 3 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (p.extension() == ".json" && letters) codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
    if ((a == kFallback) != (b == kFallback)) return a == kFallback;
    return a < b;
  });
  // English is the fallback of every message: the game speaks it even where its file is gone.
  if (codes.empty() || codes.front() != kFallback) codes.insert(codes.begin(), kFallback);
  return codes;
}

bool Catalog::known(const std::string& code) const {
  return std::find(languages_.begin(), languages_.end(), code) != languages_.end();
}

Catalog::Catalog(fs::path langDir, Log& log)
    : dir_(std::move(langDir)), log_(log), languages_(languagesIn(dir_)) {}

void Catalog::setLanguage(const std::string& code) {
  if (!known(code)) {
    log_.error("Language '" + code + "' is not one the game speaks: using English");
    language_ = kFallback;
    return;
  }
  language_ = code;
}

bool readCatalog(const fs::path& file, std::map<std::string, std::string>& out,
                 std::string& error) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) {
    error = "it is missing";
    return false;
  }
  if (auto problem = checkAsset(file, AssetKind::config); !problem.empty()) {
    error = problem;
    return false;
  }
  if (size > kMaxCatalogBytes) {
    error = "it is too large to be a catalog";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  return flatten(j, "", out, error);
}

const std::map<std::string, std::string>& Catalog::messages(const std::string& code) const {
  auto it = loaded_.find(code);
  if (it != loaded_.end()) return it->second;
  auto& m = loaded_[code];
  fs::path file = dir_ / (code + ".json");
  std::string why;
  if (!readCatalog(file, m, why)) {
    m.clear();
    log_.error("Catalog " + file.string() + " couldn't be read: " + why);
  }
  return m;
}

const std::string* Catalog::find(const std::string& code, const std::string& id) const {
  const auto& m = messages(code);
  auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

std::string Catalog::text(const std::string& id) const {
  if (const auto* t = find(language_, id)) return *t;
  if (reported_.insert(language_ + '\x1f' + id).second)
    log_.error("Message '" + id + "' is missing in " + language_ + ".json: using English");
  if (language_ != kFallback)
    if (const auto* t = find(kFallback, id)) return *t;
  return id;
}

std::string Catalog::text(const std::string& id, const TextArgs& args) const {
  auto count = std::find_if(args.begin(), args.end(), [](auto& a) { return a.first == "count"; });
  if (count != args.end() && !has(id)) {
    long long n = 0;
    auto [end, ec] =
        std::from_chars(count->second.data(), count->second.data() + count->second.size(), n);
    std::string category = ec == std::errc() && pluralOf ? pluralOf(language_, n) : "other";
    // The language's own form, else its "other", else English's, as for any message.
    for (const auto& form : {id + "_" + category, id + "_other"})
      if (find(language_, form)) return fillPlaceholders(text(form), args);
    if (language_ != kFallback && pluralOf && has(id + "_" + pluralOf(kFallback, n)))
      return fillPlaceholders(text(id + "_" + pluralOf(kFallback, n)), args);
    return fillPlaceholders(text(id + "_other"), args);
  }
  return fillPlaceholders(text(id), args);
}

std::string fillPlaceholders(const std::string& text, const TextArgs& args) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
    if (close == std::string::npos) {
      out.append(text, pos, std::string::npos);
      return out;
    }
    out.append(text, pos, open - pos);
    std::string name = text.substr(open + 2, close - open - 2);
    auto it = std::find_if(args.begin(), args.end(), [&](auto& a) { return a.first == name; });
    if (it != args.end())
      out += it->second;
    else
      out.append(text, open, close + 2 - open);
    pos = close + 2;
  }
}

std::vector<std::string> placeholdersOf(const std::string& text) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    if (open == std::string::npos) return names;
    size_t close = text.find("}}", open + 2);
    if (close == std::string::npos) return names;
    names.push_back(text.substr(open + 2, close - open - 2));
    pos = close + 2;
  }
}

std::string languageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code == "c" || code == "posix" ? std::string() : code;
}

std::string chooseLanguage(const std::string& commandLine, const std::string& stored,
                           const std::vector<std::string>& preferredLocales,
                           const std::vector<std::string>& shipped, Log& log) {
  auto known = [&](const std::string& code) {
    return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
  };
  for (const auto* given : {&commandLine, &stored}) {
    if (given->empty()) continue;
    if (known(*given)) return *given;
    log.error("Language '" + *given + "' is not one the game speaks: using English");
    return Catalog::kFallback;
  }
  for (const auto& locale : preferredLocales)
    if (auto code = languageOfLocale(locale); known(code)) return code;
  return Catalog::kFallback;
}

}  // namespace eng

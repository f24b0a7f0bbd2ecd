#include "game/shell/MoneyLedger.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/settings_json.h"

namespace money {

namespace {

constexpr std::string_view kKinds = "owbtpgusjAPJ";
constexpr std::size_t kIdLength = 12;

struct Effect {
  int account = 0, purse = 0, jar = 0;
};

Effect effectOf(Change c) {
  switch (c) {
    case Change::open:
    case Change::wage:
    case Change::topUp:
      return {1, 0, 0};
    case Change::withdrawal:
      return {-1, 1, 0};
    case Change::bill:
    case Change::transfer:
      return {-1, 0, 0};
    case Change::purchase:
      return {0, -1, 0};
    case Change::save:
      return {0, -1, 1};
    case Change::goal:
      return {0, 0, -1};
    case Change::carriedAccount:
      return {1, 0, 0};
    case Change::carriedPurse:
      return {0, 1, 0};
    case Change::carriedJar:
      return {0, 0, 1};
  }
  return {};
}

template <class T>
bool number(std::string_view s, T& into) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), into);
  return ec == std::errc() && end == s.data() + s.size();
}

// One entry of the record, or nothing when it is not one the game wrote.
bool parse(std::string_view text, const Limits& limits, Entry& e) {
  std::string_view part[4];
  for (int i = 0; i < 4; ++i) {
    auto colon = text.find(':');
    if ((colon == std::string_view::npos) != (i == 3)) return false;
    part[i] = text.substr(0, colon);
    text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  }
  if (part[0].empty() || part[0].size() > 32 || part[1].size() != 1 ||
      kKinds.find(part[1][0]) == std::string_view::npos)
    return false;
  const bool carried = part[1][0] >= 'A' && part[1][0] <= 'Z';
  if (!number(part[2], e.amount) || e.amount < (carried ? 0 : 1) || e.amount > limits.bound)
    return false;
  // Days from 1970 to 9999: anything else is not a date the game wrote.
  if (!number(part[3], e.day) || e.day < 0 || e.day > 2932896) return false;
  e.id = std::string(part[0]);
  e.kind = static_cast<Change>(part[1][0]);
  return true;
}

std::string text(const Entry& e) {
  return e.id + ":" + static_cast<char>(e.kind) + ":" + std::to_string(e.amount) + ":" +
         std::to_string(e.day);
}

struct Split {
  long long round = 0;
  std::string_view entries;
  bool readable = true;
};

Split split(std::string_view record) {
  Split s;
  auto bar = record.find('|');
  if (bar == std::string_view::npos || !number(record.substr(0, bar), s.round) || s.round < 0) {
    s.readable = record.empty();
    s.round = 0;
    s.entries = bar == std::string_view::npos ? record : record.substr(bar + 1);
    return s;
  }
  s.entries = record.substr(bar + 1);
  return s;
}

bool holds(std::string_view entries, const std::string& id) {
  for (std::size_t at = entries.find(id + ":"); at != std::string_view::npos;
       at = entries.find(id + ":", at + 1))
    if (at == 0 || entries[at - 1] == ' ') return true;
  return false;
}

bool isCarried(Change c) {
  return c == Change::carriedAccount || c == Change::carriedPurse || c == Change::carriedJar;
}

// "fold-<day>-a": the carried balances of the changes before that day.
std::string foldId(long long day, char which) {
  return "fold-" + std::to_string(day) + "-" + which;
}

bool apply(Balances& b, const Entry& e, const Limits& limits) {
  if (e.kind == Change::open && b.opened) return false;
  Effect f = effectOf(e.kind);
  Amount account = b.account + f.account * e.amount, purse = b.purse + f.purse * e.amount,
         jar = b.jar + f.jar * e.amount;
  auto within = [&](Amount v) { return v >= 0 && v <= limits.bound; };
  if (!within(account) || !within(purse) || !within(jar)) return false;
  b.account = account;
  b.purse = purse;
  b.jar = jar;
  if (e.kind == Change::open || e.kind == Change::carriedAccount) b.opened = true;
  b.history.push_back(e);
  return true;
}

// The entries of a record that count as changes, each id once, in the record's order.
std::vector<Entry> entriesOf(std::string_view entries, const Limits& limits,
                             std::vector<std::string>* damaged) {
  std::vector<Entry> out;
  std::set<std::string_view> seen;  // a merge keeps each id once; a damaged record may not
  std::size_t at = 0;
  while (at <= entries.size()) {
    std::size_t end = entries.find(' ', at);
    if (end == std::string_view::npos) end = entries.size();
    auto token = entries.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    Entry e;
    if (parse(token, limits, e)) {
      if (seen.insert(token.substr(0, token.find(':'))).second) out.push_back(std::move(e));
    } else if (damaged) {
      damaged->push_back(std::string(token));
    }
  }
  return out;
}

// The day up to which the record's changes are folded (the latest fold), or -1.
long long foldedUpTo(const std::vector<Entry>& entries) {
  long long day = -1;
  for (auto& e : entries)
    if (isCarried(e.kind) && e.id == foldId(e.day, 'a')) day = std::max(day, e.day);
  return day;
}

Balances add(const std::vector<Entry>& entries, const Limits& limits) {
  Balances b;
  const long long folded = foldedUpTo(entries);
  // The carried balances first, then the changes since.
  for (auto& e : entries)
    if (isCarried(e.kind) && e.day == folded) apply(b, e, limits);
  for (auto& e : entries)
    if (!isCarried(e.kind) && e.day >= folded) apply(b, e, limits);
  return b;
}

}  // namespace

Balances replay(const std::string& record, const Limits& limits,
                std::vector<std::string>* damaged) {
  Split s = split(record);
  if (!s.readable && damaged) damaged->push_back(std::string(record.substr(0, record.find('|'))));
  return add(entriesOf(s.entries, limits, damaged), limits);
}

Ledger::Ledger(eng::Settings& settings, eng::Log& log, std::string code, Limits limits)
    : settings_(settings),
      log_(log),
      code_(std::move(code)),
      key_(std::string(eng::settings_json::kEntrySetPrefix) + code_),
      limits_(limits) {}

std::string Ledger::newId() {
  // Not the game's seeded random: two copies started with the same seed must not make the
  // same ids.
  static std::mt19937_64 rng{[] {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  std::uint64_t v = rng();
  for (std::size_t i = 0; i < kIdLength; ++i, v >>= 4) id += kHex[v & 15];
  return id;
}

Balances Ledger::balances() {
  std::string stored = settings_.GetString(key_);
  std::vector<std::string> damaged;
  Balances b = replay(stored, limits_, &damaged);
  if (damaged.empty()) return b;
  std::string aside = "(kept in memory only)";
  if (auto file = settings_.file(); !file.empty()) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    auto path = file.parent_path() / (key_ + ".damaged-" + std::to_string(stamp));
    std::ofstream(path, std::ios::binary) << stored;
    aside = "the record as it was is kept as " + path.string();
  }
  log_.error("money: left out " + std::to_string(damaged.size()) + " damaged change" +
             (damaged.size() == 1 ? "" : "s") + " of the " + code_ + " purse and account; " +
             aside);
  // Only the changes that count are written back, so the damage is said once.
  Split s = split(stored);
  std::string clean = std::to_string(s.round) + "|";
  for (auto& e : b.history) clean += (clean.back() == '|' ? "" : " ") + text(e);
  settings_.SetString(key_, clean);
  return b;
}

bool Ledger::record(Change kind, Amount amount, long long day, std::string id) {
  Entry e{id.empty() ? newId() : std::move(id), kind, amount, day};
  Entry check;
  if (isCarried(kind) || !parse(text(e), limits_, check) ||
      e.id.find_first_of(" :|") != std::string::npos)
    return false;
  Balances b = balances();
  std::string stored = settings_.GetString(key_);
  if (holds(split(stored).entries, e.id) || !apply(b, e, limits_)) return false;
  if (stored.empty()) stored = "0|";
  if (split(stored).entries.empty())
    stored += text(e);
  else
    stored += " " + text(e);
  settings_.SetString(key_, fold(stored, day));
  return true;
}

std::string Ledger::fold(const std::string& stored, long long today) const {
  Split s = split(stored);
  auto entries = entriesOf(s.entries, limits_, nullptr);
  const long long upTo = today - kKeepDays, folded = foldedUpTo(entries);
  if (entries.size() <= kFoldAt || upTo <= folded) return stored;
  std::vector<Entry> older, kept;
  for (auto& e : entries) {
    if (isCarried(e.kind) ? e.day == folded : e.day >= folded)
      (isCarried(e.kind) || e.day < upTo ? older : kept).push_back(e);
  }
  const Balances was = add(older, limits_);
  // Not yet opened: nothing worth folding, and the opening must stay a change of its own.
  if (!was.opened || older.size() < 3) return stored;
  std::string out = std::to_string(s.round) + "|" +
                    text({foldId(upTo, 'a'), Change::carriedAccount, was.account, upTo}) + " " +
                    text({foldId(upTo, 'p'), Change::carriedPurse, was.purse, upTo}) + " " +
                    text({foldId(upTo, 'j'), Change::carriedJar, was.jar, upTo});
  for (auto& e : kept) out += " " + text(e);
  return out;
}

void Ledger::clear() {
  Split s = split(settings_.GetString(key_));
  settings_.SetString(key_, std::to_string(s.round + 1) + "|");
}

std::vector<std::string> ledgerKeys(const eng::Settings& settings) {
  std::vector<std::string> keys;
  for (auto& [k, v] : settings.values())
    if (eng::settings_json::isEntrySet(k)) keys.push_back(k);
  return keys;
}

}  // namespace money

#include "engine/settings_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace eng::settings_json {

namespace {

using nlohmann::json;

// Stands in for anything inside a string that would make the JSON reader refuse the whole
// text; a string holding it is then dropped on its own.
constexpr const char* kBroken = "\\u0000";

int hexValue(const std::string& s, size_t at) {
  if (at + 4 > s.size()) return -1;
  int v = 0;
  for (size_t i = at; i < at + 4; ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0.
size_t utf8Length(const std::string& s, size_t at) {
  auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  unsigned c = byte(at);
  size_t n = c >= 0xC2 && c <= 0xDF   ? 2
             : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4
                                      : 0;
  if (n == 0) return 0;
  unsigned lo = 0x80, hi = 0xBF;  // the second byte's range rules out overlongs and surrogates
  if (c == 0xE0) lo = 0xA0;
  if (c == 0xED) hi = 0x9F;
  if (c == 0xF0) lo = 0x90;
  if (c == 0xF4) hi = 0x8F;
  if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return n;
}

// The text with every flaw inside a string that the JSON reader refuses outright (a lone
// surrogate escape, a raw control character, broken UTF-8) replaced by an escaped NUL.
std::string markBrokenStrings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!inString) {
      inString = c == '"';
      out += text[i++];
    } else if (c == '"') {
      inString = false;
      out += text[i++];
    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
      int v = hexValue(text, i + 2);
      bool high = v >= 0xD800 && v <= 0xDBFF, low = v >= 0xDC00 && v <= 0xDFFF;
      if (high && text.compare(i + 6, 2, "\\u") == 0) {
        int w = hexValue(text, i + 8);
        if (w >= 0xDC00 && w <= 0xDFFF) {
          out.append(text, i, 12);
          i += 12;
          continue;
        }
      }
      if (high || low) {
        out += kBroken;
        i += 6;
      } else {
        out.append(text, i, 2);  // the reader judges the rest of the escape
        i += 2;
      }
    } else if (c == '\\' && i + 1 < text.size()) {
      out.append(text, i, 2);
      i += 2;
    } else if (c < 0x20) {
      out += kBroken;
      ++i;
    } else if (c >= 0x80) {
      size_t n = utf8Length(text, i);
      if (n == 0) {
        out += kBroken;
        ++i;
      } else {
        out.append(text, i, n);
        i += n;
      }
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// Why the reader leaves a value out, or empty when it keeps it (and its value).
std::string judge(const std::string& key, const json& v, Value& into) {
  if (hasNul(key)) return "its name is damaged";
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (hasNul(s)) return "its text is damaged";
    into = s;
    return "";
  }
  if (v.is_number_unsigned()) {
    // Read as unsigned: a value past the signed range would wrap to a small negative one.
    auto n = v.get<std::uint64_t>();
    if (n > INT32_MAX) return "its number is too large";
    into = static_cast<int>(n);
    return "";
  }
  if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return "its number is too large";
    into = static_cast<int>(n);
    return "";
  }
  if (v.is_number_float()) return "it is not a whole number";
  return std::string("it is ") + v.type_name() + ", not a text or a whole number";
}

}  // namespace

Decoded decode(const std::string& text) {
  Decoded d;
  if (text.size() > kMaxBytes) return d;
  std::string marked = markBrokenStrings(text);
  auto j = json::parse(marked, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return d;
  d.readable = true;
  for (auto& [k, v] : j.items()) {
    Value value;
    std::string why = judge(k, v, value);
    if (why.empty())
      d.values[k] = std::move(value);
    else
      d.dropped.emplace_back(k, why);
  }
  // A damaged value that a later one of the same name hid is damage all the same.
  if (d.dropped.empty() && marked != text)
    d.dropped.emplace_back("", "a damaged value under a name given twice");
  return d;
}

std::optional<std::string> encode(const Values& values) {
  json j = json::object();
  for (auto& [k, v] : values) {
    if (hasNul(k)) continue;
    if (auto* s = std::get_if<std::string>(&v)) {
      if (!hasNul(*s)) j[k] = *s;
    } else {
      j[k] = std::get<int>(v);
    }
  }
  // Invalid UTF-8 in a value is replaced rather than thrown on (and then reads back cleanly).
  std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  if (text.size() > kMaxBytes) return std::nullopt;
  return text;
}

Stamps takeStamps(Values& values) {
  Stamps out;
  auto it = values.find(kChangedKey);
  if (it == values.end()) return out;
  if (auto* text = std::get_if<std::string>(&it->second)) {
    auto j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (j.is_object())
      for (auto& [k, v] : j.items())
        if (v.is_number_integer()) out[k] = v.get<long long>();
  }
  values.erase(it);
  return out;
}

void putStamps(Values& values, const Stamps& stamps) {
  json j = json::object();
  for (auto& [k, t] : stamps)
    if (values.count(k)) j[k] = t;
  if (!j.empty()) values[kChangedKey] = j.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

struct EntrySet {
  long long round = -1;
  std::string_view entries;
};

EntrySet splitEntrySet(std::string_view text) {
  EntrySet set;
  auto bar = text.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar > 18) {
    set.entries = text;
    return set;
  }
  long long round = 0;
  for (char c : text.substr(0, bar)) {
    if (c < '0' || c > '9') {
      set.entries = text;
      return set;
    }
    round = round * 10 + (c - '0');
  }
  set.round = round;
  set.entries = text.substr(bar + 1);
  return set;
}

template <class F>
void eachEntry(std::string_view entries, F&& f) {
  size_t at = 0;
  while (at < entries.size()) {
    size_t end = entries.find(' ', at);
    if (end == std::string_view::npos) end = entries.size();
    if (end > at) f(entries.substr(at, end - at));
    at = end + 1;
  }
}

std::string_view entryId(std::string_view entry) { return entry.substr(0, entry.find(':')); }

}  // namespace

bool isEntrySet(const std::string& key) { return key.rfind(kEntrySetPrefix, 0) == 0; }

std::string mergeEntrySet(const std::string& disk, const std::string& mine) {
  EntrySet a = splitEntrySet(disk), b = splitEntrySet(mine);
  if (a.round != b.round) return a.round > b.round ? disk : mine;
  std::set<std::string_view> ids;
  std::string out = a.round >= 0 ? std::to_string(a.round) + "|" : std::string();
  auto add = [&](std::string_view entry) {
    if (!ids.insert(entryId(entry)).second) return;
    if (!out.empty() && out.back() != '|') out += ' ';
    out += entry;
  };
  eachEntry(a.entries, add);
  eachEntry(b.entries, add);
  return out;
}

Values merge(const Values& disk, const Values& mine, const std::set<std::string>& written) {
  auto resets = [](const Values& v) {
    auto it = v.find(kResetKey);
    const int* n = it == v.end() ? nullptr : std::get_if<int>(&it->second);
    return n ? *n : 0;
  };
  const int diskResets = resets(disk), myResets = resets(mine);
  Values out = disk;
  const Value earned = std::string("true");
  for (auto& [k, v] : mine) {
    auto it = out.find(k);
    auto* theirs = it == out.end() ? nullptr : std::get_if<std::string>(&it->second);
    auto* ours = std::get_if<std::string>(&v);
    bool mineWins;
    if (theirs && ours && isEntrySet(k)) {  // a record of changes keeps its own rounds
      it->second = mergeEntrySet(*theirs, *ours);
      continue;
    }
    if (it == out.end())
      mineWins = true;
    else if (k == kResetKey)
      mineWins = myResets > diskResets;
    else if (myResets > diskResets)  // what the disk earned, it earned before this reset
      mineWins = written.count(k) || it->second == earned;
    else if (diskResets > myResets)  // what this copy earned before the other's reset is void
      mineWins = written.count(k) > 0;
    else
      mineWins = it->second != earned && (v == earned || written.count(k));
    if (mineWins) out[k] = v;
  }
  return out;
}

}  // namespace eng::settings_json

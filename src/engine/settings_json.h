#pragma once
// The stored settings' text: what the reader accepts, value by value, and a writer that only
// ever writes what the reader accepts. Shared by every place the settings are kept (a file on
// the desktop, the browser's storage), so that all of them agree on what a good value is.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace eng::settings_json {

using Value = std::variant<std::string, int>;
using Values = std::map<std::string, Value>;

// Settings are a handful of keys; anything larger than this is not ours.
constexpr std::size_t kMaxBytes = 1 << 20;

struct Decoded {
  bool readable = false;  // false: not a settings text at all (nothing in it can be trusted)
  Values values;          // the good keys
  // One entry for each key that was left out: its name and why.
  std::vector<std::pair<std::string, std::string>> dropped;
};

// Reads a settings text. A bad value (true/false, a fraction, null, a list, a number out of
// range, a string with a NUL, a broken escape or broken UTF-8) loses only its own key.
Decoded decode(const std::string& text);

// The compact text for `values`, without any key the reader would drop; empty when it would
// be larger than the reader accepts.
std::optional<std::string> encode(const Values& values);

// The count of a grown-up's resets of the progress: each reset adds one before it clears.
inline constexpr const char* kResetKey = "progressReset";

// What a copy of the game keeps when it writes: `disk` as another copy may have left it, with
// the keys this copy has `written` since its last write taking their value from `mine`,
// except that a string once "true" (a lesson earned) never goes back, and a key of an entry
// set (see below) keeps the entries of both. Keys only `mine` holds stay too: nothing either
// side knows is dropped. A reset is the one way back: the side that has seen more resets
// (kResetKey) wins every other key the other side has not just written, so no "true" from
// before a reset comes back through a merge.
Values merge(const Values& disk, const Values& mine, const std::set<std::string>& written);

// When each value was last changed, in milliseconds: the browser's records (the game's, and
// each tab's record of its changes) carry them under this key, as a JSON object from key to
// time, so that of two changes of one key the later is kept even when a tab's record is only
// merged at a later start. Records from before have none; neither have the desktop's files.
inline constexpr const char* kChangedKey = "~changedAt";
using Stamps = std::map<std::string, long long>;
// Takes the times out of `values` (none when they are missing or unreadable).
Stamps takeStamps(Values& values);
// Puts the times of the keys that `values` holds into it.
void putStamps(Values& values, const Stamps& stamps);

// Keys starting with this hold a record of changes, each change an entry with an id of its
// own: "<round>|<id>:<data> <id>:<data> ...". Two copies that each added changes must both
// keep them, and a change both know must count once, so such a value merges as a set.
constexpr const char* kEntrySetPrefix = "ledger.";
bool isEntrySet(const std::string& key);

// The entries of both, each id once (the one `disk` has first, then those only `mine` has, in
// their order). A later round (the record cleared by a grown-up and begun again) replaces an
// earlier one whole, so no merge brings back what was cleared; a value without a readable
// round counts as the earliest.
std::string mergeEntrySet(const std::string& disk, const std::string& mine);

}  // namespace eng::settings_json

#include "engine/settings.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "engine/log.h"
#include "engine/settings_file.h"
#include "engine/settings_json.h"

namespace eng {

namespace fs = std::filesystem;

Settings::Settings(fs::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
  clock = [] {
    using namespace std::chrono;
    return static_cast<long long>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  };
  if (folder_.empty()) {
    writable_ = false;
    stopReason_ = "there is no folder to keep it in";
    return;
  }
  file_ = std::make_unique<SettingsFile>(folder_ / kFileName);
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_)) {
    stopSaving("settings: progress will not be kept: cannot use " + folder_.string() +
               " as the folder to keep it in" + (ec ? ": " + ec.message() : ""));
    return;
  }
  SettingsFile::Lock lock(*file_);
  // Under the lock no other copy is between creating its temporary file and renaming it.
  if (lock.held()) file_->removeStaleTemporaries();
  // Reading needs no lock: every write replaces the file whole.
  if (read(values_, true) && rewrite_) {
    if (lock.busy())
      waitForLock();
    else
      write(lock.held());
  }
}

Settings::~Settings() {
  // The last changes of a run get a short while for another copy to let go of the lock.
  // A disk that refused the last write is not waited for.
  for (int tries = 0; pending_ && writable_ && lockBusy_ && tries < 250; ++tries) {
    if (saveNow()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

void Settings::waitForLock() {
  pending_ = lockBusy_ = true;
  retryAt_ = now_ + kRetrySeconds;
  if (saidBusy_) return;
  saidBusy_ = true;
  log_.error("settings: " + file_->lockProblem() +
             "; keeping the changes and saving them when it lets go");
}

void Settings::retry(double now) {
  now_ = now;
  if (pending_ && now >= retryAt_) saveNow();
}

double Settings::retryAt() const {
  return pending_ && writable_ ? retryAt_ : std::numeric_limits<double>::infinity();
}

bool Settings::saveNow() {
  pending_ = lockBusy_ = false;
  save();
  return !pending_;
}

fs::path Settings::file() const { return file_ ? file_->path() : fs::path(); }

void Settings::stopSaving(const std::string& line) {
  writable_ = false;
  stopReason_ = line;
  log_.error(line);
}

std::string Settings::notKept() const {
  if (!writable_) return stopReason_.empty() ? "the settings file could not be kept" : stopReason_;
  if (!frontEndProblem_.empty()) return frontEndProblem_;
  return writeFailed_ ? writeProblem_ : std::string{};
}

bool Settings::read(Values& into, bool starting) {
  const std::string name = file_->path().string();
  std::string text, why;
  auto keepAside = [&](const std::string& what) {
    into.clear();
    fs::path aside = file_->moveAside(why);
    if (aside.empty()) {
      // Could not move it: never overwrite what we could not read.
      stopSaving("settings: " + name + " " + what + "; could not keep it aside (" + why +
                 "), playing on without saving");
      return false;
    }
    log_.error("settings: " + name + " " + what + "; kept it as " + aside.string() +
               (starting ? " and started from defaults" : ""));
    return true;
  };
  switch (file_->read(text, why)) {
    case SettingsFile::Read::missing:
      return true;
    case SettingsFile::Read::notAFile:
      stopSaving("settings: " + name + " " + why + "; playing on without saving");
      return false;
    case SettingsFile::Read::failed:
      stopSaving("settings: cannot read " + name + ": " + why + "; playing on without saving");
      return false;
    case SettingsFile::Read::tooLarge:
      return keepAside("is too large to be a settings file");
    case SettingsFile::Read::text:
      break;
  }
  auto decoded = settings_json::decode(text);
  if (!decoded.readable) return keepAside("is damaged");
  auto stamps = settings_json::takeStamps(decoded.values);
  if (starting) {
    sawStamps(stamps);
    stamps_ = std::move(stamps);
  }
  into = std::move(decoded.values);
  if (decoded.dropped.empty()) return true;
  // The good keys play on; the file as it was is kept, byte for byte, for whoever looks.
  fs::path aside = file_->copyAside(text, why);
  for (auto& [key, what] : decoded.dropped) {
    std::string line = "settings: left out \"" + key + "\" of " + name + " (" + what + "); ";
    line += aside.empty() ? "could not keep the file aside (" + why + "), playing on without saving"
                          : "the file as it was is kept as " + aside.string();
    log_.error(line);
  }
  if (aside.empty()) {
    writable_ = false;
    stopReason_ = "settings: " + name + " is damaged and could not be kept aside (" + why + ")";
    return false;
  }
  rewrite_ = true;
  return true;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

bool Settings::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void Settings::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<std::string, int>(value)) return;
  values_[key] = value;
  unsaved_.insert(key);
  unstored_.insert(key);
  stamp(key);
  save();
}

void Settings::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<std::string, int>(value)) return;
  values_[key] = value;
  unsaved_.insert(key);
  unstored_.insert(key);
  stamp(key);
  save();
}

void Settings::save() {
  if (!writable_) return;
  SettingsFile::Lock lock(*file_);
  if (lock.busy()) return waitForLock();  // another copy is alive: never write without it
  // Another copy of the game may have written since this one read: what it earned stays.
  if (!file_->unchangedSinceSeen()) {
    Values disk;
    if (!read(disk, false)) return;
    values_ = settings_json::merge(disk, values_, unsaved_);
  }
  write(lock.held());
}

void Settings::write(bool locked) {
  auto text = settings_json::encode(values_);
  if (!text) {
    // The reader would refuse such a file at the next start, and all progress with it.
    if (!saidTooLarge_)
      log_.error(
          "settings: not saving: the settings have grown larger than a settings file may "
          "be; " +
          file_->path().string() + " keeps what it held");
    saidTooLarge_ = true;
    return;
  }
  std::string why;
  if (!file_->write(*text, why)) {
    // A full disk gets space back: the changes stay and are tried again.
    pending_ = true;
    retryAt_ = now_ + kRetrySeconds;
    if (!writeFailed_)
      log_.error("settings: cannot write " + file_->path().string() + ": " + why +
                 "; keeping the changes and trying again");
    writeFailed_ = true;
    writeProblem_ = "settings: cannot write " + file_->path().string() + ": " + why;
    return;
  }
  if (writeFailed_) log_.error("settings: " + file_->path().string() + " is written again");
  writeFailed_ = false;
  pending_ = false;
  unsaved_.clear();
  rewrite_ = false;
  if (!locked && !saidLock_) {
    saidLock_ = true;
    log_.error("settings: " + file_->lockProblem() + "; saved without it");
  }
  if (onSaved) onSaved();
}

void Settings::stamp(const std::string& key) {
  lastStamp_ = std::max(lastStamp_ + 1, clock());
  stamps_[key] = lastStamp_;
}

void Settings::sawStamps(const std::map<std::string, long long>& stamps) {
  for (const auto& [key, t] : stamps) lastStamp_ = std::max(lastStamp_, t);
}

bool Settings::storedIsLater(const std::map<std::string, long long>& theirs,
                             const std::string& key) const {
  auto t = theirs.find(key);
  if (t == theirs.end()) return false;
  auto mine = stamps_.find(key);
  return mine == stamps_.end() || t->second > mine->second;
}

std::string Settings::mergeStored(const std::string& stored, int transaction) {
  // What this copy changed and has not seen committed wins over the stored value, unless
  // another tab stored a later change of the same key (this copy's waited for a retry).
  std::set<std::string> mine = unstored_;
  for (auto& [t, keys] : inFlight_) mine.insert(keys.begin(), keys.end());
  if (!stored.empty()) {
    auto decoded = settings_json::decode(stored);
    if (decoded.readable) {
      auto theirs = settings_json::takeStamps(decoded.values);
      sawStamps(theirs);
      std::erase_if(mine, [&](const std::string& k) { return storedIsLater(theirs, k); });
      values_ = settings_json::merge(decoded.values, values_, mine);
      for (auto& [k, t] : theirs)
        if (!mine.count(k)) stamps_[k] = t;
    }
  }
  inFlight_[transaction].insert(unstored_.begin(), unstored_.end());
  unstored_.clear();
  Values withStamps = values_;
  settings_json::putStamps(withStamps, stamps_);
  auto text = settings_json::encode(withStamps);
  if (!text)
    text = settings_json::encode(values_);  // near the bound: the values before their times
  if (!text) return {};
  // The folder's file follows, so the next write of this copy starts from the merged values.
  std::string why;
  if (writable_ && file_) file_->write(*text, why);
  return *text;
}

std::string Settings::unstoredText() const {
  Values out;
  auto keep = [&](const std::string& key) {
    if (auto it = values_.find(key); it != values_.end()) out.insert(*it);
  };
  for (const auto& key : unstored_) keep(key);
  for (const auto& [t, keys] : inFlight_)
    for (const auto& key : keys) keep(key);
  if (out.empty()) return {};
  keep(settings_json::kResetKey);
  Values withStamps = out;
  settings_json::putStamps(withStamps, stamps_);
  if (auto text = settings_json::encode(withStamps)) return *text;
  return settings_json::encode(out).value_or("");
}

void Settings::mergeUnstored(const std::string& text) {
  auto decoded = settings_json::decode(text);
  if (!decoded.readable) return;
  auto theirs = settings_json::takeStamps(decoded.values);
  if (decoded.values.empty()) return;
  sawStamps(theirs);
  // The dead tab's change of a key wins unless what is kept here was changed later (a record
  // from before changes were timed is older than any timed change).
  std::set<std::string> keys;
  for (const auto& [key, value] : decoded.values) {
    auto kept = stamps_.find(key);
    auto t = theirs.find(key);
    if (kept == stamps_.end() || (t != theirs.end() && t->second >= kept->second)) keys.insert(key);
  }
  values_ = settings_json::merge(values_, decoded.values, keys);
  for (const auto& [key, value] : decoded.values) {
    if (auto it = values_.find(key); it == values_.end() || it->second != value)
      continue;  // a later value is kept
    unstored_.insert(key);
    if (auto t = theirs.find(key); t != theirs.end() && keys.count(key)) stamps_[key] = t->second;
  }
}

void Settings::storedDone(int transaction, bool committed) {
  auto it = inFlight_.find(transaction);
  if (it == inFlight_.end()) return;
  storedRefused_ = !committed;
  if (!committed) unstored_.insert(it->second.begin(), it->second.end());
  inFlight_.erase(it);
}

}  // namespace eng

#pragma once
// Stored settings: strings and integers by key, persisted between runs.
// Every change is written through at once, durably: a temporary file of its own in the same
// folder, fsync, rename over the old file, fsync of the folder. Copies of the game playing on
// the same folder at once take turns under a lock and each merges what the others wrote
// before it writes, so no copy's progress is lost. A damaged file never stops the game.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace eng {

class Log;
class SettingsFile;

class Settings {
 public:
  // An empty folder keeps the settings in memory only.
  Settings(std::filesystem::path folder, Log& log);
  ~Settings();

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;

  const std::map<std::string, std::variant<std::string, int>>& values() const { return values_; }
  std::filesystem::path file() const;
  bool persistent() const { return writable_; }
  // Why the progress is not being kept, in a line for a grown-up's eyes (empty while it is):
  // no folder or storage to keep it in, a damaged file that could not be set aside, or a
  // write refused for now (a full disk), until one succeeds. A front end whose lasting copy
  // lies elsewhere (the browser's storage) tells its own reason here; empty clears it.
  std::string notKept() const;
  void setNotKept(std::string why) { frontEndProblem_ = std::move(why); }

  static constexpr const char* kFileName = "settings.json";

  // Told after every write that reached the file (the browser copies it to lasting storage).
  std::function<void()> onSaved;

  // A save that could not be made (another copy held the lock, or the disk refused the
  // write) is kept in memory and tried again: on the next change, and here, called once a
  // frame with the game time, at most every kRetrySeconds.
  static constexpr double kRetrySeconds = 0.25;
  void retry(double now);
  // The game time of the next try; +infinity while nothing waits to be saved.
  double retryAt() const;
  bool pending() const { return pending_; }
  // The last write was refused (a full disk): the changes wait in memory for a later try.
  bool writeRefused() const { return writeFailed_; }
  // Tries the waiting save at once; true when nothing waits any more.
  bool saveNow();

  // The browser's lasting copy (IndexedDB), which every tab of the game on the profile
  // writes. `stored` is its text as one write's transaction found it (empty: none yet): it is
  // merged in by the same rule as another copy's file, and the text to put back is returned
  // (empty: nothing to put). The keys this copy changed go with `transaction` until
  // storedDone says whether it committed; a failed one's keys go with the next.
  std::string mergeStored(const std::string& stored, int transaction);
  void storedDone(int transaction, bool committed);
  bool storedPending() const { return !unstored_.empty() || !inFlight_.empty(); }
  // What a kill now would lose from the lasting copy: the keys not yet seen committed there,
  // with the count of resets, as a settings text (empty when none). The browser keeps it at
  // once, in a record of this tab's own, before the merge with the lasting copy is made.
  std::string unstoredText() const;
  // Such a text left by a tab that did not live to commit it: merged in as that tab's
  // changes, so the next write to the lasting copy carries them.
  void mergeUnstored(const std::string& text);
  // The browser's last write was refused (its storage full); the keys go with the next one.
  bool storedRefused() const { return storedRefused_; }
  // The wall clock in milliseconds, which times each change for those merges: of two changes
  // of one key the later wins, whichever tab's record brings it and however late.
  std::function<long long()> clock;

 private:
  using Values = std::map<std::string, std::variant<std::string, int>>;
  // Reads the file as it is now (under the lock); false when nothing may be written any more.
  // A damaged file is kept aside; a file with bad values asks for a clean copy (`rewrite_`).
  bool read(Values& into, bool starting);
  void save();
  void write(bool locked);
  void stopSaving(const std::string& line);
  void waitForLock();
  std::filesystem::path folder_;
  std::unique_ptr<SettingsFile> file_;
  Log& log_;
  bool writable_ = true;
  std::string stopReason_, writeProblem_, frontEndProblem_;
  bool rewrite_ = false, saidTooLarge_ = false, saidLock_ = false, saidBusy_ = false;
  bool pending_ = false;      // changes wait for a save that failed
  bool lockBusy_ = false;     // because another copy held the lock
  bool writeFailed_ = false;  // the last write was refused; said once until one succeeds
  double now_ = 0, retryAt_ = 0;
  Values values_;
  std::set<std::string> unsaved_;  // keys set since the last write that reached the file
  // Keys set since the last merge into the browser's copy, and those of its writes on the way.
  std::set<std::string> unstored_;
  std::map<int, std::set<std::string>> inFlight_;
  bool storedRefused_ = false;
  // When each value was changed, as the browser's records carry it (settings_json::kChangedKey).
  std::map<std::string, long long> stamps_;
  long long lastStamp_ = 0;  // the latest time seen: a clock set back still times changes after it
  void stamp(const std::string& key);
  void sawStamps(const std::map<std::string, long long>& stamps);
  bool storedIsLater(const std::map<std::string, long long>& theirs, const std::string& key) const;
};

}  // namespace eng

#pragma once
// The stored settings' file on a desktop: a lock shared by every copy of the game on the same
// folder, reads that never hang or follow a folder, and durable writes through a temporary
// file of each write's own.
#include <filesystem>
#include <string>

namespace eng {

class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path file);
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  const std::filesystem::path& path() const { return file_; }

  // Held while a copy of the game reads, merges and writes. Taken without waiting: when
  // another copy holds it (`busy`), this one keeps its changes and tries again later.
  class Lock {
   public:
    explicit Lock(SettingsFile& f);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return held_; }
    bool busy() const { return busy_; }

   private:
    SettingsFile& f_;
    bool held_ = false, busy_ = false;
  };
  // Why the last lock could not be taken (empty when it was).
  const std::string& lockProblem() const { return lockProblem_; }

  enum class Read { missing, text, tooLarge, notAFile, failed };
  // The file's whole text into `text`; `why` says what went wrong otherwise.
  Read read(std::string& text, std::string& why);
  // Writes `text` in place of the file, durably. False with `why` when the old file stays.
  bool write(const std::string& text, std::string& why);
  // True while the file still holds what this copy last read or wrote (no other copy has
  // written since), so that it need not be read and merged again before the next write.
  bool unchangedSinceSeen() const;
  // Moves the file aside under a name of its own; the new name, or empty with `why`.
  std::filesystem::path moveAside(std::string& why);
  // Keeps a copy of `text` (the file as it was read) beside it; the copy's name, or empty.
  std::filesystem::path copyAside(const std::string& text, std::string& why);
  // Temporary files left by copies of the game that died in the middle of a write.
  void removeStaleTemporaries();

 private:
  Read readNow(std::string& text, std::string& why) const;
  std::filesystem::path asideName(int attempt) const;
  void syncFolder() const;

  std::filesystem::path file_;
  int lockFd_ = -1;
  std::string lockProblem_;
  unsigned long writes_ = 0;
  std::string seen_;  // the text this copy last read or wrote, empty before it
};

}  // namespace eng

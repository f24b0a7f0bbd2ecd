#include "engine/settings_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/settings_json.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string lastError() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A new file of our own: never through a link, never an existing file, never a FIFO's wait.
int createNew(const fs::path& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

// Writes, flushes to the disk and closes; false (with errno set) if any step failed.
bool writeDurably(int fd, const std::string& text) {
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = err;
  return ok;
}

}  // namespace

SettingsFile::SettingsFile(fs::path file) : file_(std::move(file)) {}

SettingsFile::~SettingsFile() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

SettingsFile::Lock::Lock(SettingsFile& f) : f_(f) {
  f.lockProblem_.clear();
  if (f.lockFd_ < 0) {
    fs::path lock = f.file_;
    lock += ".lock";
    f.lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (f.lockFd_ >= 0 && (::fstat(f.lockFd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(f.lockFd_);
      f.lockFd_ = -1;
      errno = EINVAL;
    }
    if (f.lockFd_ < 0) {
      f.lockProblem_ = "cannot use " + lock.string() + ": " + lastError();
      return;
    }
  }
  // Never a wait: the game's one thread must not stop for another copy's write.
  int r;
  while ((r = ::flock(f.lockFd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    busy_ = errno == EWOULDBLOCK;
    f.lockProblem_ = busy_ ? "another copy of the game holds " + f.file_.string() + ".lock"
                           : "cannot lock " + f.file_.string() + ".lock: " + lastError();
    return;
  }
  held_ = true;
}

SettingsFile::Lock::~Lock() {
  if (held_) ::flock(f_.lockFd_, LOCK_UN);
}

SettingsFile::Read SettingsFile::read(std::string& text, std::string& why) {
  Read r = readNow(text, why);
  seen_ = r == Read::text ? text : std::string();
  return r;
}

SettingsFile::Read SettingsFile::readNow(std::string& text, std::string& why) const {
  text.clear();
  // Non-blocking: a FIFO in the file's place must not stop the game at its first read.
  int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Read::missing;
    why = lastError();
    return errno == ENOTDIR ? Read::notAFile : Read::failed;
  }
  struct stat st {};
  Read r = Read::text;
  if (::fstat(fd, &st) != 0) {
    why = lastError();
    r = Read::failed;
  } else if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a plain file";
    r = Read::notAFile;
  } else if (static_cast<std::uintmax_t>(st.st_size) > settings_json::kMaxBytes) {
    r = Read::tooLarge;
  } else {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = lastError();
        r = Read::failed;
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > settings_json::kMaxBytes) {  // it grew while we read
        r = Read::tooLarge;
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

bool SettingsFile::write(const std::string& text, std::string& why) {
  fs::path tmp;
  int fd = -1;
  // The process id keeps two copies' names apart, the count this copy's own writes.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = file_;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes_);
    fd = createNew(tmp);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = lastError();
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    why = std::strerror(err);
    ::unlink(tmp.c_str());
    seen_.clear();
    return false;
  }
  seen_ = text;
  // A rename without this can leave an empty file after a power cut.
  syncFolder();
  return true;
}

bool SettingsFile::unchangedSinceSeen() const {
  std::string text, why;
  return !seen_.empty() && readNow(text, why) == Read::text && text == seen_;
}

fs::path SettingsFile::asideName(int attempt) const {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path aside = file_;
  aside += ".damaged-" + std::to_string(stamp) + (attempt ? "-" + std::to_string(attempt) : "");
  return aside;
}

fs::path SettingsFile::moveAside(std::string& why) {
  // A name no earlier damaged file holds: rename would replace it, and that one is kept for
  // the same reason as this one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = asideName(attempt);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(file_.c_str(), aside.c_str()) != 0) break;
    syncFolder();
    return aside;
  }
  why = lastError();
  return {};
}

fs::path SettingsFile::copyAside(const std::string& text, std::string& why) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = asideName(attempt);
    int fd = createNew(aside);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0 || !writeDurably(fd, text)) {
      why = lastError();
      if (fd >= 0) ::unlink(aside.c_str());
      return {};
    }
    syncFolder();
    return aside;
  }
  why = "no free name to keep it under";
  return {};
}

void SettingsFile::removeStaleTemporaries() {
  const std::string prefix = file_.filename().string() + ".tmp";
  std::error_code ec;
  for (auto& e : fs::directory_iterator(file_.parent_path(), ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // Only plain files of ours: a link or a FIFO of that name is someone else's.
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string rest = name.substr(prefix.size());
    if (!rest.empty()) {
      if (rest[0] != '-') continue;
      long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
      // A live copy writing without the lock (it could not take it) still needs its file.
      if (pid > 0 && pid != ::getpid() &&
          (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
        continue;
    }
    ::unlink(e.path().c_str());
  }
}

void SettingsFile::syncFolder() const {
  int dfd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace eng

#include "engine/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Settings are a handful of keys; anything larger than this is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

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
}  // namespace

Settings::Settings(fs::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
  if (folder_.empty()) {
    writable_ = false;
    return;
  }
  file_ = folder_ / kFileName;
  load();
}

void Settings::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  auto keepAside = [&](const std::string& why) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // A name no earlier damaged file holds: rename would replace it, and that one is kept
    // for the same reason as this one.
    fs::path aside;
    std::error_code rec;
    for (int n = 0; n < 1000; ++n) {
      aside = file_;
      aside += ".damaged-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
      if (!fs::exists(aside, rec) && !rec) break;
    }
    fs::rename(file_, aside, rec);
    if (rec) {
      // Could not move it: never overwrite what we could not read.
      writable_ = false;
      log_.error("settings: " + file_.string() + " " + why +
                 "; could not keep it aside, playing on without saving");
    } else {
      log_.error("settings: " + file_.string() + " " + why + "; kept it as " + aside.string() +
                 " and started from defaults");
    }
    values_.clear();
  };
  if (fs::is_directory(file_, ec)) {
    writable_ = false;
    log_.error("settings: " + file_.string() + " is a folder; playing on without saving");
    return;
  }
  auto size = fs::file_size(file_, ec);
  if (ec) {
    writable_ = false;
    log_.error("settings: cannot read " + file_.string() + ": " + ec.message() +
               "; playing on without saving");
    return;
  }
  if (size > kMaxFileBytes) return keepAside("is too large to be a settings file");
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    writable_ = false;
    log_.error("settings: cannot read " + file_.string() + ": " + std::strerror(errno) +
               "; playing on without saving");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return keepAside("is damaged");
  for (auto& [k, v] : j.items()) {
    if (v.is_string())
      values_[k] = v.get<std::string>();
    else if (v.is_number_unsigned()) {
      // Read as unsigned: a value past the signed range would wrap to a small negative one.
      auto n = v.get<unsigned long long>();
      if (n > INT32_MAX) return keepAside("is damaged");
      values_[k] = static_cast<int>(n);
    } else if (v.is_number_integer()) {
      auto n = v.get<long long>();
      if (n < INT32_MIN || n > INT32_MAX) return keepAside("is damaged");
      values_[k] = static_cast<int>(n);
    } else {
      return keepAside("is damaged");
    }
  }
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
  save();
}

void Settings::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<std::string, int>(value)) return;
  values_[key] = value;
  save();
}

void Settings::save() {
  if (!writable_) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* s = std::get_if<std::string>(&v))
      j[k] = *s;
    else
      j[k] = std::get<int>(v);
  }
  // Invalid UTF-8 in a value is replaced rather than thrown on.
  std::string data = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  auto fail = [&](const std::string& what) {
    writable_ = false;
    log_.error("settings: cannot write " + file_.string() + ": " + what +
               "; playing on without saving");
  };
  std::error_code ec;
  fs::create_directories(folder_, ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(std::strerror(err));
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return fail(std::strerror(err));
  }
  int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (onSaved) onSaved();
}

}  // namespace eng

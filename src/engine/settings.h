#pragma once
// Stored settings: strings and integers by key, persisted between runs.
// Every change is written through at once, durably: a temporary file in the same folder,
// fsync, rename over the old file, fsync of the folder. A damaged file never stops the game.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Log;

class Settings {
 public:
  // An empty folder keeps the settings in memory only.
  Settings(std::filesystem::path folder, Log& log);

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;

  const std::map<std::string, std::variant<std::string, int>>& values() const { return values_; }
  std::filesystem::path file() const { return file_; }
  bool persistent() const { return writable_; }

  static constexpr const char* kFileName = "settings.json";

  // Told after every write that reached the file (the browser copies it to lasting storage).
  std::function<void()> onSaved;

 private:
  void load();
  void save();
  std::filesystem::path folder_, file_;
  Log& log_;
  bool writable_ = true;
  std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace eng

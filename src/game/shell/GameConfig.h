#pragma once
// The game's own settings file (assets/config/game.json): values that belong in a setting
// rather than in code, such as the ad unit identifiers and the default PIN.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Log;
}

struct GameConfig {
  std::string defaultPin = "7395";
  std::string bannerId;
  std::string rewardedVideoId;
  std::vector<std::string> interstitialIds;
  std::string packageName;

  // The settings of this run (built-in defaults until load() has read the file).
  static GameConfig& get();
  // Reads the file; a missing or damaged file logs one line and keeps the built-in defaults.
  static void load(const std::filesystem::path& file, eng::Log& log);
};

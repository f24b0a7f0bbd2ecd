#include "game/shell/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/asset_file.h"
#include "engine/log.h"

GameConfig& GameConfig::get() {
  static GameConfig config;
  return config;
}

void GameConfig::load(const std::filesystem::path& file, eng::Log& log) {
  GameConfig fresh;
  auto read = eng::readAsset(file, eng::AssetKind::config);
  if (!read.ok) {
    log.error("game settings: cannot read " + file.string() + ": " + read.problem +
              "; using built-in defaults");
    get() = fresh;
    return;
  }
  auto j = nlohmann::json::parse(read.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log.error("game settings: " + file.string() + " is damaged; using built-in defaults");
    get() = fresh;
    return;
  }
  auto text = [&](const char* key, std::string& into) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) into = it->get<std::string>();
  };
  text("defaultPin", fresh.defaultPin);
  text("bannerId", fresh.bannerId);
  text("rewardedVideoId", fresh.rewardedVideoId);
  text("packageName", fresh.packageName);
  // The login accepts what this says, so anything but four digits would lock the child out
  // (or let an empty PIN in): keep the built-in one then.
  if (fresh.defaultPin.size() != 4 ||
      fresh.defaultPin.find_first_not_of("0123456789") != std::string::npos) {
    log.error("game settings: defaultPin in " + file.string() +
              " is not four digits; using the built-in one");
    fresh.defaultPin = GameConfig().defaultPin;
  }
  if (auto it = j.find("interstitialIds"); it != j.end() && it->is_array())
    for (auto& v : *it)
      if (v.is_string()) fresh.interstitialIds.push_back(v.get<std::string>());
  get() = fresh;
}

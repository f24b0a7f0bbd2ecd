#include "game/shell/GrownUpSettings.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/settings_json.h"
#include "game/media/MobAdsNetwork.h"
#include "game/shell/GameConfig.h"

namespace grownUp {

namespace {

const char* const kProgressKeys[] = {"lvl2", "lvl3", "lvl4", "lvl5", "lvl6",
                                     "lvl7", "lvl8", "lvl9", "lvl10"};

int percent(const char* key) { return std::clamp(eng::Prefs().GetInt(key, 100), 0, 100); }

void storePercent(const char* key, int value) {
  eng::Prefs().SetInt(key, std::clamp(value, 0, 100));
  if (eng::Engine::hasCurrent()) applySound(eng::Engine::current());
}

}  // namespace

int musicVolume() { return percent("musicVolume"); }
int effectsVolume() { return percent("effectsVolume"); }
bool voiceOn() { return eng::Prefs().GetInt("voice", 1) != 0; }
bool deviceVoiceChosen() { return eng::Prefs().GetString("voiceBy") == "device"; }
bool personalisedAds() { return eng::Prefs().GetInt("ConsentSet") == 1; }

void applySound(eng::Engine& e) {
  e.setVolumeOf(eng::SoundKind::Music, static_cast<float>(musicVolume()) / 100.0f);
  e.setVolumeOf(eng::SoundKind::Effects, static_cast<float>(effectsVolume()) / 100.0f);
}

void setMusicVolume(int value) { storePercent("musicVolume", value); }
void setEffectsVolume(int value) { storePercent("effectsVolume", value); }
void setVoice(bool on) { eng::Prefs().SetInt("voice", on ? 1 : 0); }
void chooseDeviceVoice(bool device) {
  eng::Prefs().SetString("voiceBy", device ? "device" : "game");
}

void setPersonalisedAds(bool on) {
  eng::Prefs().SetInt("ConsentSet", on ? 1 : 0);
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ConsentChanged();
}

void resetProgress() {
  auto& prefs = eng::Prefs();
  // Counted first, so that no merge with another copy of the game (another window, another
  // tab) brings back a lesson this reset clears.
  prefs.SetInt(eng::settings_json::kResetKey, prefs.GetInt(eng::settings_json::kResetKey) + 1);
  // A progress key counts only when it is "true", so "false" locks it as well as no key.
  for (const char* k : kProgressKeys) prefs.SetString(k, "false");
  prefs.SetInt("unlock", 0);
  prefs.SetString("pinNumber", GameConfig::get().defaultPin);
}

void openEverything() {
  auto& prefs = eng::Prefs();
  for (const char* k : kProgressKeys) prefs.SetString(k, "true");
  prefs.SetInt("unlock", 1);
}

}  // namespace grownUp

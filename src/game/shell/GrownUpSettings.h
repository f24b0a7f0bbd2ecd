#pragma once
// The settings a grown-up changes in the parents' area, stored at once and applied at once:
// "lang", "voice" (1 on, the default; 0 off), "musicVolume" and "effectsVolume" (0..100,
// 100 when absent), "voiceBy" ("device" where the device's own voice speaks, else the game's
// clips) and "ConsentSet" (1 only when a grown-up turned personalised ads on).
#include <string>

namespace eng {
class Engine;
}

namespace grownUp {

constexpr int kVolumeStep = 10;

int musicVolume();
int effectsVolume();
bool voiceOn();
bool deviceVoiceChosen();
bool personalisedAds();

// Hands the stored volumes to the engine's audio; at start-up and after every change.
void applySound(eng::Engine& e);

void setMusicVolume(int percent);
void setEffectsVolume(int percent);
void setVoice(bool on);
void chooseDeviceVoice(bool device);
void setPersonalisedAds(bool on);

// Every lesson and machine locked again and the PIN back to the default.
void resetProgress();
// Every lesson and machine open (for teachers and parents).
void openEverything();

}  // namespace grownUp

#pragma once
#include <string>

#include "engine/component.h"

namespace eng {

// What a sound is to the grown-up's volume settings: the background music, the spoken voice
// (which has its own on and off instead), or everything else.
enum class SoundKind { Effects = 0, Music = 1, Voice = 2 };

// Plays one clip: an OGG file under assets/sounds named without extension ("coin"), or a path
// under assets/ for clips kept elsewhere ("voice/en/login.prompt").
// Starting a playing source restarts it, so one clip never overlaps itself.
class AudioSource : public Copyable<AudioSource> {
 public:
  std::string clip;  // empty: the source stays silent
  bool loop = false;
  bool playOnAwake = false;  // starts by itself when its object is switched on again
  float volume = 1.0f;
  SoundKind kind = SoundKind::Effects;
  // What the speakers get: the source's own volume under the volume of its kind.
  float outputVolume() const;
  // The catalog message a voice clip speaks (empty for every other sound), so that tests and
  // scripts hear which instruction was said.
  std::string voice;
  void Play();
  // Changes the volume, a playing clip included (the music ducks under the voice).
  void SetVolume(float v);
  void Stop();
  bool isPlaying() const { return playing_; }
  void OnDestroy() override;

 private:
  friend class Engine;
  bool playing_ = false;
};

}  // namespace eng

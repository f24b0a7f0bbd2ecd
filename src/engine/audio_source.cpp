#include "engine/audio_source.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

void AudioSource::Play() { gameObject().engine().audioStart(*this); }
void AudioSource::Stop() { gameObject().engine().audioStop(*this); }
// A source louder than full (some clips ask for 2) is full: the grown-up's volume then still
// turns it down.
float AudioSource::outputVolume() const {
  return std::clamp(volume, 0.0f, 1.0f) * gameObject().engine().volumeOf(kind);
}
void AudioSource::SetVolume(float v) {
  if (v == volume) return;
  volume = v;
  gameObject().engine().audioVolume(*this);
}
void AudioSource::OnDestroy() {
  if (playing_) Stop();
}

}  // namespace eng

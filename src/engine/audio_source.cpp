#include "engine/audio_source.h"

#include "engine/engine.h"

namespace eng {

void AudioSource::Play() { gameObject().engine().audioStart(*this); }
void AudioSource::Stop() { gameObject().engine().audioStop(*this); }
void AudioSource::SetVolume(float v) {
  if (v == volume) return;
  volume = v;
  gameObject().engine().audioVolume(*this);
}
void AudioSource::OnDestroy() {
  if (playing_) Stop();
}

}  // namespace eng

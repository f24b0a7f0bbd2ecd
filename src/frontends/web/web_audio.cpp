#include "frontends/web/web_audio.h"

#include <algorithm>

#include "frontends/web/web_bridge.h"

namespace mmweb {

int WebAudio::idOf(const eng::AudioSource& src) {
  auto [it, fresh] = ids_.try_emplace(&src, next_);
  if (fresh) ++next_;
  return it->second;
}

// What the page plays at: the source's own volume under the grown-up's volume of its kind.
void WebAudio::start(const eng::AudioSource& src) {
  mm_audio_start(idOf(src), src.clip.c_str(), src.loop ? 1 : 0,
                 std::clamp(src.outputVolume(), 0.0f, 1.0f));
}

void WebAudio::volumeChanged(const eng::AudioSource& src) {
  auto it = ids_.find(&src);
  if (it != ids_.end()) mm_audio_volume(it->second, std::clamp(src.outputVolume(), 0.0f, 1.0f));
}

void WebAudio::stop(const eng::AudioSource& src) {
  auto it = ids_.find(&src);
  if (it != ids_.end()) mm_audio_stop(it->second);
}

bool WebAudio::sounding(const eng::AudioSource& src) {
  auto it = ids_.find(&src);
  return it != ids_.end() && mm_audio_sounding(it->second) != 0;
}

bool WebAudio::audible() { return mm_audio_unlocked() != 0; }

void WebAudio::pause(bool paused) { mm_audio_pause(paused ? 1 : 0); }

}  // namespace mmweb

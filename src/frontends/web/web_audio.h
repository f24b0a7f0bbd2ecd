#pragma once
// The engine's audio sources on Web Audio, through the page's script. Each source is one voice
// there; clips load and decode on first use (in the game's own decoder where the browser
// cannot decode Ogg Vorbis).
#include <unordered_map>

#include "engine/engine.h"

namespace mmweb {

class WebAudio : public eng::AudioSink {
 public:
  void start(const eng::AudioSource& src) override;
  void stop(const eng::AudioSource& src) override;
  void volumeChanged(const eng::AudioSource& src) override;
  bool sounding(const eng::AudioSource& src) override;
  // Not before the first touch, click or key has opened the page's sound.
  bool audible() override;
  // Hidden page: every sound waits where it is, and goes on when the page shows again.
  void pause(bool paused);

 private:
  int idOf(const eng::AudioSource& src);
  std::unordered_map<const eng::AudioSource*, int> ids_;
  int next_ = 1;
};

}  // namespace mmweb

// Audio sources: what starts and stops, reported to the front end's sink and to the script mode.
#include "engine/engine.h"
#include "engine/engine_walk.h"
#include "engine/game_object.h"

namespace eng {

namespace {
constexpr size_t kMaxPendingSounds = 10000;
}  // namespace

void Engine::audioStart(AudioSource& src) {
  if (src.clip.empty()) return;
  if (sink_) sink_->start(src);
  src.playing_ = true;
  if (sounds_.size() >= kMaxPendingSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back({true, src.clip, src.voice});
}

void Engine::reportSound(SoundEvent ev) {
  if (sounds_.size() >= kMaxPendingSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back(std::move(ev));
}

void Engine::setVolumeOf(SoundKind kind, float volume) {
  float& v = kindVolume_[static_cast<int>(kind)];
  v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (!sink_) return;
  forEachObject([&](GameObject* o) {
    for (auto& c : o->components())
      if (auto* src = dynamic_cast<AudioSource*>(c.get());
          src && src->playing_ && src->kind == kind)
        sink_->volumeChanged(*src);
    return true;
  });
}

void Engine::audioStop(AudioSource& src) {
  if (!src.playing_) return;
  src.playing_ = false;
  if (sink_ && !sink_->sounding(src)) return;  // it had already finished
  if (sink_) sink_->stop(src);
  if (sounds_.size() >= kMaxPendingSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back({false, src.clip, src.voice});
}

void Engine::audioVolume(AudioSource& src) {
  if (src.playing_ && sink_) sink_->volumeChanged(src);
}

}  // namespace eng

#pragma once
// The engine's audio sources played through SDL_mixer: each source on a channel of its own
// while it sounds, its clip (assets/sounds/<clip>.ogg) decoded once. Without an audio device
// every call does nothing and the game plays on silently.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"

struct Mix_Chunk;

namespace mmsdl {

class SdlAudio : public eng::AudioSink {
 public:
  // Opens the device at 44.1 kHz (the rate of the game's clips) unless `mute`.
  SdlAudio(std::filesystem::path soundsDir, eng::Log& log, bool mute);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }
  void start(const eng::AudioSource& src) override;
  void stop(const eng::AudioSource& src) override;
  bool sounding(const eng::AudioSource& src) override;
  void volumeChanged(const eng::AudioSource& src) override;
  // Holds every channel where it is (the window went out of sight) and lets it go on.
  void setPaused(bool paused);
  // The channel a source last played on, or -1.
  int channelOf(const eng::AudioSource& src) const;

 private:
  static int mixVolume(const eng::AudioSource& src);
  // Decoded once; a looping clip (music) may play for minutes, any other for seconds.
  Mix_Chunk* clip(const std::string& name, bool loop);
  int freeChannel();

  std::filesystem::path dir_;
  eng::Log& log_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: missing or unreadable
  std::unordered_map<const eng::AudioSource*, int> channelOf_;
  std::vector<const eng::AudioSource*> ownerOf_;  // by channel
};

}  // namespace mmsdl

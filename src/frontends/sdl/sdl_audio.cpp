#include "frontends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/asset_file.h"

namespace mmsdl {

namespace fs = std::filesystem;

namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 16;
}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundsDir, eng::Log& log, bool mute)
    : dir_(std::move(soundsDir)), log_(log) {
  if (mute) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.debug(std::string("No sound: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.debug(std::string("No sound: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kFirstChannels);
  ownerOf_.assign(kFirstChannels, nullptr);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::string file = name + ".ogg";
  // A name with a folder in it is a clip kept beside the sounds (the voices).
  fs::path path = name.find('/') == std::string::npos ? dir_ / file : dir_.parent_path() / file;
  // Read whole first: the mixer would decode a link to an endless device for ever.
  auto read = eng::readAsset(path, eng::AssetKind::sound);
  Mix_Chunk* c = nullptr;
  if (!read.ok)
    log_.error("Sound '" + file + "' couldn't be loaded: " + read.problem);
  else if (SDL_RWops* rw =
               SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
           !rw || !(c = Mix_LoadWAV_RW(rw, 1)))
    log_.error("Sound '" + file + "' couldn't be loaded: " + Mix_GetError());
  clips_[name] = c;
  return c;
}

int SdlAudio::freeChannel() {
  for (size_t ch = 0; ch < ownerOf_.size(); ++ch)
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  // Every channel sounds: grow, so no source ever cuts off another.
  int first = static_cast<int>(ownerOf_.size());
  Mix_AllocateChannels(first + 8);
  ownerOf_.resize(static_cast<size_t>(first + 8), nullptr);
  return first;
}

void SdlAudio::start(const eng::AudioSource& src) {
  if (!open_) return;
  Mix_Chunk* c = clip(src.clip);
  int ch = channelOf(src);
  if (ch >= 0) Mix_HaltChannel(ch);  // starting a playing source restarts it
  if (!c) return;
  if (ch < 0) {
    ch = freeChannel();
    if (const auto* old = ownerOf_[static_cast<size_t>(ch)]) channelOf_.erase(old);
    ownerOf_[static_cast<size_t>(ch)] = &src;
    channelOf_[&src] = ch;
  }
  Mix_Volume(ch, mixVolume(src));
  Mix_PlayChannel(ch, c, src.loop ? -1 : 0);
}

int SdlAudio::mixVolume(const eng::AudioSource& src) {
  float v = std::clamp(src.outputVolume(), 0.0f, 1.0f);
  return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

void SdlAudio::volumeChanged(const eng::AudioSource& src) {
  int ch = channelOf(src);
  if (ch >= 0) Mix_Volume(ch, mixVolume(src));
}

void SdlAudio::stop(const eng::AudioSource& src) {
  int ch = channelOf(src);
  if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::sounding(const eng::AudioSource& src) {
  int ch = channelOf(src);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

int SdlAudio::channelOf(const eng::AudioSource& src) const {
  auto it = channelOf_.find(&src);
  if (it == channelOf_.end()) return -1;
  return ownerOf_[static_cast<size_t>(it->second)] == &src ? it->second : -1;
}

void SdlAudio::setPaused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace mmsdl

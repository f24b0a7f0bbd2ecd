#include "frontends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/asset_file.h"
#include "engine/ogg_decode.h"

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

namespace {
// The decoded samples in the mixer's own format, as a chunk that owns them; null with `why`.
Mix_Chunk* toChunk(const eng::Pcm& pcm, std::string& why) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  SDL_AudioCVT cvt;
  if (!Mix_QuerySpec(&rate, &format, &channels) ||
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate, format,
                        static_cast<Uint8>(channels), rate) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  cvt.len = static_cast<int>(pcm.samples.size() * sizeof(short));
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * cvt.len_mult));
  if (!cvt.buf) {
    why = "out of memory";
    return nullptr;
  }
  SDL_memcpy(cvt.buf, pcm.samples.data(), static_cast<size_t>(cvt.len));
  Mix_Chunk* c = nullptr;
  if (SDL_ConvertAudio(&cvt) != 0 ||
      !(c = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.len_cvt)))) {
    why = SDL_GetError();
    SDL_free(cvt.buf);
    return nullptr;
  }
  c->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
  return c;
}
}  // namespace

Mix_Chunk* SdlAudio::clip(const std::string& name, bool loop) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::string file = name + ".ogg";
  // A name with a folder in it is a clip kept beside the sounds (the voices).
  fs::path path = name.find('/') == std::string::npos ? dir_ / file : dir_.parent_path() / file;
  // Read whole first: a decoder would read a link to an endless device for ever. Decoded by
  // the game itself, so that a small file holding hours of sound stops at the clip's bound.
  auto read = eng::readAsset(path, eng::AssetKind::sound);
  Mix_Chunk* c = nullptr;
  eng::Pcm pcm;
  std::string why = read.problem;
  if (read.ok &&
      eng::decodeOgg(reinterpret_cast<const unsigned char*>(read.bytes.data()), read.bytes.size(),
                     loop ? eng::kMaxLoopSeconds : eng::kMaxClipSeconds, pcm, why))
    c = toChunk(pcm, why);
  if (!c) log_.error("Sound '" + file + "' couldn't be loaded: " + why);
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
  Mix_Chunk* c = clip(src.clip, src.loop);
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

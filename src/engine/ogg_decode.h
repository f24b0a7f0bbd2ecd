#pragma once
// Ogg Vorbis to 16-bit samples, never past a length of the caller's: a small file can hold
// hours of quiet audio, and the decoded sound, not the file, is what fills the memory.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// A sound effect or a spoken instruction lasts seconds; music (a looping sound) minutes.
inline constexpr double kMaxClipSeconds = 30;
inline constexpr double kMaxLoopSeconds = 300;

struct Pcm {
  int channels = 0;
  int rate = 0;
  std::vector<short> samples;  // interleaved
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// False, with `out` empty and `why` saying so, for anything that is not a whole Ogg Vorbis
// stream of at most `maxSeconds`.
bool decodeOgg(const unsigned char* data, size_t size, double maxSeconds, Pcm& out,
               std::string& why);

}  // namespace eng

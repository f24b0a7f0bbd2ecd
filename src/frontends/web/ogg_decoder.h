#pragma once
// Ogg Vorbis to 16-bit samples in the game's own code, for browsers whose own decoder cannot
// read Ogg (Safari on iOS).
#include <cstddef>
#include <vector>

namespace mmweb {

struct Pcm {
  int channels = 0;
  int rate = 0;
  std::vector<short> samples;  // interleaved
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// False (and `out` empty) for anything that is not a whole Ogg Vorbis stream.
bool decodeOgg(const unsigned char* data, size_t size, Pcm& out);

}  // namespace mmweb

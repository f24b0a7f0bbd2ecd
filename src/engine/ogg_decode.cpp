#include "engine/ogg_decode.h"

#include <climits>
#include <cstdio>

// Debian's stb ships the decoder as one header with its implementation; it is C written to
// build as C++ too, with warnings that are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {
// More channels than a surround file has is not a sound of ours.
constexpr int kMostChannels = 8;
constexpr int kMostRate = 192000;
}  // namespace

bool decodeOgg(const unsigned char* data, size_t size, double maxSeconds, Pcm& out,
               std::string& why) {
  out = {};
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
    why = "not an Ogg Vorbis sound";
    return false;
  }
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
  if (!v) {
    why = "not an Ogg Vorbis sound";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels <= 0 || info.channels > kMostChannels || info.sample_rate == 0 ||
      info.sample_rate > kMostRate) {
    stb_vorbis_close(v);
    why = "not a sound the game plays (" + std::to_string(info.channels) + " channels at " +
          std::to_string(info.sample_rate) + " Hz)";
    return false;
  }
  const size_t most = static_cast<size_t>(maxSeconds * info.sample_rate);
  std::vector<short> buf(4096u * static_cast<size_t>(info.channels));
  size_t frames = 0;
  bool tooLong = false;
  for (;;) {
    int n = stb_vorbis_get_samples_short_interleaved(v, info.channels, buf.data(),
                                                     static_cast<int>(buf.size()));
    if (n <= 0) break;
    frames += static_cast<size_t>(n);
    if (frames > most) {
      tooLong = true;
      break;
    }
    out.samples.insert(out.samples.end(), buf.begin(),
                       buf.begin() + static_cast<std::ptrdiff_t>(n) * info.channels);
  }
  stb_vorbis_close(v);
  if (tooLong || frames == 0) {
    out = {};
    char longest[32];
    std::snprintf(longest, sizeof longest, "%g", maxSeconds);
    why =
        tooLong ? std::string("it plays longer than ") + longest + " s" : "not an Ogg Vorbis sound";
    return false;
  }
  out.channels = info.channels;
  out.rate = static_cast<int>(info.sample_rate);
  return true;
}

}  // namespace eng

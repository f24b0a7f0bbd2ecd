#include "frontends/web/ogg_decoder.h"

#include <climits>
#include <cstdlib>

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

namespace mmweb {

bool decodeOgg(const unsigned char* data, size_t size, Pcm& out) {
  out = {};
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &rate, &pcm);
  if (frames <= 0 || channels <= 0 || rate <= 0 || !pcm) {
    std::free(pcm);
    return false;
  }
  out.channels = channels;
  out.rate = rate;
  out.samples.assign(pcm, pcm + static_cast<size_t>(frames) * channels);
  std::free(pcm);
  return true;
}

}  // namespace mmweb

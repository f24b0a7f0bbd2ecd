#pragma once
// Ranges drawn from a raw random stream by our own arithmetic, so that one seed gives the same
// picks with every standard library (the browser build's libc++ maps the standard
// distributions differently from the desktop's libstdc++, while the raw streams agree).
// The arithmetic is the one the desktop build has always used, so its seeded runs keep their
// answers.
#include <cstdint>
#include <limits>

namespace eng {

// Uniform integer in [lo, hi] (both inclusive; hi < lo gives lo). Multiplies a 64-bit draw by
// the range and keeps the high half, redrawing the few low values that would favour some
// results. Draws even when the range holds one value, so later picks do not shift.
template <class Rng>
long long uniformInt(Rng& rng, long long lo, long long hi) {
  static_assert(Rng::min() == 0 && Rng::max() == std::numeric_limits<std::uint64_t>::max(),
                "uniformInt wants a full 64-bit generator such as std::mt19937_64");
  if (hi < lo) return lo;
  const std::uint64_t range = static_cast<std::uint64_t>(hi - lo) + 1;
  if (range == 0) return lo + static_cast<long long>(rng());  // the whole 64-bit span
  unsigned __int128 product = static_cast<unsigned __int128>(rng()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(rng()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return lo + static_cast<long long>(product >> 64);
}

// Uniform float in [0, 1) from one draw of a generator whose span is at most 64 bits.
template <class Rng>
float canonicalFloat(Rng& rng) {
  const float span = static_cast<float>(static_cast<long double>(Rng::max()) -
                                        static_cast<long double>(Rng::min()) + 1.0L);
  float v = static_cast<float>(rng() - Rng::min()) / span;
  return v >= 1.0f ? 0.99999994f : v;  // the float just below 1
}

// Uniform float in [lo, hi).
template <class Rng>
float uniformFloat(Rng& rng, float lo, float hi) {
  return canonicalFloat(rng) * (hi - lo) + lo;
}

}  // namespace eng

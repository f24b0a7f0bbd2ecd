/*
 * Maps a tween's progress p, 0 at the start and 1 at the end, to an eased fraction, with one
 * branch per curve.
 */
#pragma once
#include <cmath>

namespace eng {

enum class Ease { Linear, OutSine, InOutSine, OutQuad, InOutQuad, OutBack, OutElastic };

// The tweening facility's default easing.
constexpr Ease kDefaultEase = Ease::InOutQuad;

inline float applyEase(Ease e, float p) {
  constexpr float kPi = 3.14159265358979f;
  switch (e) {
    case Ease::Linear:
      return p;
    case Ease::OutSine:
      return std::sin(p * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * p) - 1) / 2;
    case Ease::OutQuad:
      return 1 - (1 - p) * (1 - p);
    case Ease::InOutQuad:
      return p < 0.5f ? 2 * p * p : 1 - (-2 * p + 2) * (-2 * p + 2) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots before it settles: p = 0 gives 0, p = 0.5 about 1.088 and p = 1 gives 1.
      return 1 + c3 * std::pow(p - 1, 3.0f) + c1 * std::pow(p - 1, 2.0f);
    }
    case Ease::OutElastic: {
      if (p <= 0) return 0;
      // Without this exit the formula would end near 1.0005, not 1.
      if (p >= 1) return 1;
      const float c4 = (2 * kPi) / 3;
      return std::pow(2.0f, -10 * p) * std::sin((p * 10 - 0.75f) * c4) + 1;
    }
  }
  return p;
}

}  // namespace eng

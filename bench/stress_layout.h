#pragma once
// The stress picture for the front end benchmarks: 500 sprites of the common art, each with a
// colour, a turn that changes every frame and a sorting order. The game's stress scene and the
// bare SDL program both lay them out from this one table, so they draw the same work.
#include <cstdint>

namespace stress {

constexpr int kCount = 500;
constexpr const char* kPictures[] = {"star.svg", "coin.svg", "note_10.svg", "arrow_down.svg"};
constexpr int kPictureCount = 4;

struct Sprite {
  float x, y;        // world units
  float w, h;        // world units
  float turn, spin;  // degrees, degrees a second
  std::uint8_t r, g, b, a;
  int order;
  int picture;
};

// A small generator of its own, so both programs get the same numbers everywhere.
inline Sprite sprite(int i) {
  std::uint32_t s = 2654435761u * static_cast<std::uint32_t>(i + 1);
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / static_cast<float>(0x1000000);
  };
  Sprite p;
  p.picture = i % kPictureCount;
  p.x = -3.0f + 6.0f * next();
  p.y = -4.6f + 9.2f * next();
  float size = 0.5f + 0.6f * next();
  p.w = p.picture == 2 ? size * 2 : size;
  p.h = size;
  p.turn = 360 * next();
  p.spin = -90 + 180 * next();
  p.r = static_cast<std::uint8_t>(128 + 127 * next());
  p.g = static_cast<std::uint8_t>(128 + 127 * next());
  p.b = static_cast<std::uint8_t>(128 + 127 * next());
  p.a = 255;
  p.order = static_cast<int>(next() * 100);
  return p;
}

}  // namespace stress

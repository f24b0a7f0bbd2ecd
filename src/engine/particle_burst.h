#pragma once
#include <vector>

#include "engine/component.h"

namespace eng {

// A short burst of confetti and stars from the object's position. The particles follow a
// closed-form path from the moment Play() was called, so any frame can be drawn exactly.
class ParticleBurst : public Copyable<ParticleBurst> {
 public:
  struct Particle {
    Vec3 position;
    float size;
    float rotation;
    Color color;
    bool star;
  };
  void Play();
  bool isPlaying() const;
  int count = 40;
  float lifetime = 1.6f;
  float speed = 4.0f;
  float particleSize = 0.22f;
  int order = 200;
  std::vector<Color> colors{Color::hex(0xFECA57), Color::hex(0xEE5253), Color::hex(0x2E86DE),
                            Color::hex(0x10AC84), Color::hex(0x8854D0), Color::hex(0xFF9F43)};
  // The particles at the current game time (empty when not playing).
  std::vector<Particle> particles() const;
  int plays() const { return plays_; }

 private:
  double startTime_ = -1;
  unsigned seed_ = 0;
  int plays_ = 0;
};

}  // namespace eng

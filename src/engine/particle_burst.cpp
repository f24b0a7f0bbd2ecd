#include "engine/particle_burst.h"

#include <cmath>
#include <random>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"

namespace eng {

void ParticleBurst::Play() {
  auto& e = gameObject().engine();
  ++plays_;
  if (e.reducedMotion()) return;  // the celebration is heard, not thrown about the screen
  startTime_ = e.time();
  seed_ = static_cast<unsigned>(e.rng()());
  e.animateUntil(startTime_ + lifetime);
}

bool ParticleBurst::isPlaying() const {
  return startTime_ >= 0 && gameObject().engine().time() - startTime_ < lifetime;
}

std::vector<ParticleBurst::Particle> ParticleBurst::particles() const {
  std::vector<Particle> out;
  if (!isPlaying() || colors.empty()) return out;
  float t = static_cast<float>(gameObject().engine().time() - startTime_);
  float life = t / lifetime;
  Vec3 origin = gameObject().position();
  std::minstd_rand r(seed_);
  auto u = [](std::minstd_rand& g) { return canonicalFloat(g); };
  const float gravity = -6.0f;
  for (int i = 0; i < count; ++i) {
    float ang = u(r) * 6.2831853f, sp = speed * (0.45f + 0.55f * u(r));
    float vx = std::cos(ang) * sp, vy = std::sin(ang) * sp + 2.0f;
    float drag = 1.0f / (1.0f + 1.5f * t);  // confetti slows down as it spreads
    Particle p;
    p.position = {origin.x + vx * t * drag, origin.y + (vy * t + 0.5f * gravity * t * t) * drag, 0};
    p.size = particleSize * (0.7f + 0.6f * u(r));
    p.rotation = (u(r) - 0.5f) * 720 * t;
    p.color = colors[static_cast<size_t>(u(r) * colors.size()) % colors.size()];
    p.color.a = life < 0.7f ? 1.0f : std::max(0.0f, 1 - (life - 0.7f) / 0.3f);
    p.star = u(r) < 0.35f;
    out.push_back(p);
  }
  return out;
}

}  // namespace eng

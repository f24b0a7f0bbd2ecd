#include "game/media/KeyGlow.h"

#include "engine/game_object.h"
#include "engine/sprite.h"

namespace {
constexpr double kPulse = 0.35;  // one swell of the glow
constexpr float kAround = 1.3f;  // the glow's size over the key's
}  // namespace

void KeyGlow::Update() {
  // A new key asked for is a new step: it may glow twice again.
  eng::GameObject* key = nextKey();
  if (key != lastKey_) {
    lastKey_ = key;
    restart();
  }
  IdleHint::Update();
}

double KeyGlow::showOnce() {
  eng::GameObject* key = nextKey();
  if (!key || !key->activeInHierarchy()) return 0;
  auto& glow = gameObject();
  auto* picture = glow.GetComponent<eng::SpriteRenderer>();
  auto* face = key->GetComponent<eng::SpriteRenderer>();
  if (!picture || !face) return 0;
  const eng::Vec3 s = key->lossyScale();
  picture->size = {face->size.x * s.x * kAround, face->size.y * s.y * kAround};
  glow.setPosition(key->position());
  glow.setLocalScale({0.85f, 0.85f, 1});
  picture->color = eng::Color::white();
  eng::tween::scale(&glow, 1.0f, kPulse).loops(4, eng::LoopType::PingPong);
  return 4 * kPulse;
}

void KeyGlow::hideNow() {
  eng::tween::cancel(&gameObject());
  if (auto* picture = gameObject().GetComponent<eng::SpriteRenderer>())
    picture->color = eng::Color::clear();
}

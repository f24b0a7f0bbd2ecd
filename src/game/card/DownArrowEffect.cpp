#include "game/card/DownArrowEffect.h"

#include "engine/game_object.h"
#include "engine/sprite.h"

using eng::anim::Params;

namespace {
constexpr double kPass = 0.5;  // one way
}  // namespace

double DownArrowEffect::showOnce() {
  // Hidden, it has nothing to show: a bob nobody sees would only keep the screen drawing.
  auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  if (sprite && sprite->color.a == 0) return 0;
  home_ = gameObject().position();
  bobbing_ = true;
  eng::anim::MoveTo(&gameObject(), Params{.position = eng::Vec3{home_.x, home_.y - 0.2f, 0},
                                          .easeType = eng::Ease::OutSine,
                                          .time = kPass,
                                          .loopType = eng::LoopType::PingPong});
  return 2 * kPass * kBobs;
}

void DownArrowEffect::hideNow() {
  // Removed by a move to a new place: that move has stopped the bob and placed the arrow.
  if (!bobbing_ || removed()) return;
  bobbing_ = false;
  eng::anim::Stop(&gameObject());
  gameObject().setPosition(home_);
}

void LeftArrowEffect::Start() {
  eng::Vec3 p = gameObject().position();
  eng::anim::MoveTo(&gameObject(), Params{.position = eng::Vec3{p.x + 0.2f, p.y, 0},
                                          .easeType = eng::Ease::OutSine,
                                          .time = 0.5,
                                          .loopType = eng::LoopType::PingPong});
}

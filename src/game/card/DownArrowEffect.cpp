#include "game/card/DownArrowEffect.h"

using eng::anim::Params;

void DownArrowEffect::Start() {
  eng::Vec3 p = gameObject().position();
  eng::anim::MoveTo(&gameObject(), Params{.position = eng::Vec3{p.x, p.y - 0.2f, 0},
                                          .easeType = eng::Ease::OutSine,
                                          .time = 0.5,
                                          .loopType = eng::LoopType::PingPong});
}

void LeftArrowEffect::Start() {
  eng::Vec3 p = gameObject().position();
  eng::anim::MoveTo(&gameObject(), Params{.position = eng::Vec3{p.x + 0.2f, p.y, 0},
                                          .easeType = eng::Ease::OutSine,
                                          .time = 0.5,
                                          .loopType = eng::LoopType::PingPong});
}

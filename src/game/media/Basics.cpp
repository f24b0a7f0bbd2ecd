#include "game/media/Basics.h"

void Basics::Start() {
  using eng::LoopType;
  eng::tween::moveX(moveCube, moveCube->position().x + moveBy, duration)
      .loops(-1, LoopType::PingPong);
  eng::anim::RotateTo(rotateCube, {.z = rotateCube->localRotationZ() - 360.0f,
                                   .easeType = eng::Ease::Linear,
                                   .time = duration * 2,
                                   .loopType = LoopType::Restart});
  eng::tween::scale(scaleCube, 1.4f, duration).loops(-1, LoopType::PingPong);
  eng::tween::color(colorCube, eng::Color::hex(0xFECA57), duration).loops(-1, LoopType::PingPong);
}

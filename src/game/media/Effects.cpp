#include "game/media/Effects.h"

using eng::anim::Params;

void ArrowEffect::Start() {
  eng::anim::ScaleTo(&gameObject(), Params{.x = 0.98f,
                                           .easeType = eng::Ease::Linear,
                                           .speed = 0.1,
                                           .loopType = eng::LoopType::PingPong});
}

void BlinkEffect::Start() { StartCoroutine(blinkEffect()); }

eng::Routine BlinkEffect::blinkEffect() {
  auto& e = gameObject().engine();
  auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  if (sprite) sprite->color = eng::Color::clear();
  time = e.randomFloat(0, 1);
  co_await eng::wait(time);
  if (sprite) sprite->color = eng::Color::white();
  time = e.randomFloat(0, 1);
  co_await eng::wait(time);
  StartCoroutine(blinkEffect());
}

void ButtonEffect::Start() {
  gameObject().rotate(5);
  eng::anim::RotateTo(&gameObject(), Params{.z = -5.0f,
                                            .easeType = eng::Ease::Linear,
                                            .speed = 45,
                                            .loopType = eng::LoopType::PingPong});
}

void Rotation::Start() {
  gameObject().rotate(5);
  eng::anim::RotateTo(&gameObject(), Params{.z = -15000.0f,
                                            .easeType = eng::Ease::Linear,
                                            .speed = 20,
                                            .loopType = eng::LoopType::None});
}

void ScaleBtnEffect::Start() {
  const std::string scene = eng::ActiveSceneName();
  float target = 0.9f;
  double seconds = 1.0;
  if (scene == "Selection")
    target = 0.6f, seconds = 2.0;
  else if (scene == "AtmLogin" || scene == "WithDrawal")
    seconds = 2.0;
  eng::anim::ScaleTo(&gameObject(), Params{.x = target,
                                           .y = target,
                                           .easeType = eng::Ease::OutElastic,
                                           .time = seconds,
                                           .loopType = eng::LoopType::PingPong});
}

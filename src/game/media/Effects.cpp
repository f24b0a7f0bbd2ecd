#include "game/media/Effects.h"

#include "engine/game_object.h"
#include "engine/sprite.h"

using eng::anim::Params;

void ArrowEffect::Start() {
  eng::anim::ScaleTo(&gameObject(), Params{.x = 0.98f,
                                           .easeType = eng::Ease::Linear,
                                           .speed = 0.1,
                                           .loopType = eng::LoopType::PingPong});
}

void BlinkEffect::Start() {
  // Flashing is the motion a child who asked for less of it should never get: it stays lit.
  if (gameObject().engine().reducedMotion()) return;
  StartCoroutine(blinkEffect());
}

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

float ScaleBtnEffect::target(const std::string& scene) {
  return scene == "Selection" ? 0.6f : 0.9f;
}

double ScaleBtnEffect::passSeconds(const std::string& scene) {
  return scene == "Selection" || scene == "AtmLogin" || scene == "WithDrawal" ? 2.0 : 1.0;
}

void ScaleBtnEffect::Start() {
  lastFrame_ = gameObject().engine().frameCount();
  IdleHint::Start();
}

void ScaleBtnEffect::Update() {
  // Update runs only while the object is shown, so a gap in the frames means it was hidden
  // and is back; that, or becoming worth pointing at again, is a new step for the child,
  // worth two pulses again.
  const auto frame = gameObject().engine().frameCount();
  const bool shownAgain = frame > lastFrame_ + 1;
  lastFrame_ = frame;
  const bool want = !wanted || wanted();
  if (!want) {
    if (!resting()) rest();
    wasWanted_ = false;
    return;
  }
  if (shownAgain || !wasWanted_) restart();
  wasWanted_ = true;
  IdleHint::Update();
}

double ScaleBtnEffect::showOnce() {
  if (wanted && !wanted()) return 0;
  const std::string scene = eng::ActiveSceneName();
  const float to = target(scene);
  const double seconds = passSeconds(scene);
  if (!pulsing_) rest_ = gameObject().localScale();
  pulsing_ = true;
  eng::anim::ScaleTo(&gameObject(), Params{.x = to,
                                           .y = to,
                                           .easeType = eng::Ease::OutElastic,
                                           .time = seconds,
                                           .loopType = eng::LoopType::PingPong});
  return 2 * seconds;  // there and back
}

void ScaleBtnEffect::hideNow() {
  if (!pulsing_) return;
  pulsing_ = false;
  eng::anim::Stop(&gameObject());
  gameObject().setLocalScale(rest_);
}

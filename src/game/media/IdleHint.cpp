#include "game/media/IdleHint.h"

#include "engine/game_object.h"

void IdleHint::Start() {
  if (startWithScene) restart();
}

void IdleHint::restart() {
  if (state_ == State::Showing) hideNow();
  shown_ = 0;
  state_ = State::Waiting;
  lastActive_ = gameObject().engine().time();
  if (showAtStepStart)
    tryShow();
  else
    checkIdleIn(idleSeconds);
}

void IdleHint::rest() {
  if (state_ == State::Showing) hideNow();
  ++generation_;
  state_ = State::Resting;
}

void IdleHint::OnDestroy() {
  if (state_ == State::Showing) hideNow();
}

void IdleHint::checkIdleIn(double seconds) {
  const unsigned generation = ++generation_;
  Invoke(
      [this, generation] {
        if (generation != generation_ || state_ != State::Waiting) return;
        const double still = gameObject().engine().time() - lastActive_;
        if (still + 1e-6 >= idleSeconds)
          tryShow();
        else
          checkIdleIn(idleSeconds - still);
      },
      seconds);
}

void IdleHint::tryShow() {
  const double lasts = showOnce();
  lastActive_ = gameObject().engine().time();
  if (lasts <= 0) {  // nothing to show now: wait for the next idle spell
    checkIdleIn(idleSeconds);
    return;
  }
  ++shown_;
  state_ = State::Showing;
  const unsigned generation = ++generation_;
  untilRelease_ = whileHeld && gameObject().engine().pointerHeld();
  if (untilRelease_) return;
  Invoke(
      [this, generation] {
        if (generation == generation_ && state_ == State::Showing) endShowing();
      },
      lasts);
}

void IdleHint::endShowing() {
  hideNow();
  lastActive_ = gameObject().engine().time();
  if (shown_ < maxShowings) {
    state_ = State::Waiting;
    checkIdleIn(idleSeconds);
  } else {
    ++generation_;
    state_ = State::Resting;
  }
}

void IdleHint::Update() {
  const bool held = gameObject().engine().pointerHeld();
  if (untilRelease_) {
    if (held || state_ != State::Showing) return;
    untilRelease_ = false;
    endShowing();
    return;
  }
  if (whileHeld) return;
  // A child at work: a showing gives way, and the idle spell starts again.
  if (!held) return;
  lastActive_ = gameObject().engine().time();
  if (state_ == State::Showing) endShowing();
}

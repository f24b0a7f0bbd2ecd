#include "game/media/IdleHint.h"

void IdleHint::Start() {
  if (startWithScene) restart();
}

void IdleHint::restart() {
  if (state_ == State::Showing) hideNow();
  shown_ = 0;
  idle_ = 0;
  state_ = State::Waiting;
  if (showAtStepStart) tryShow();
}

void IdleHint::rest() {
  if (state_ == State::Showing) hideNow();
  state_ = State::Resting;
}

void IdleHint::OnDestroy() {
  if (state_ == State::Showing) hideNow();
}

void IdleHint::tryShow() {
  const double lasts = showOnce();
  idle_ = 0;
  if (lasts <= 0) return;  // nothing to show now: wait for the next idle spell
  ++shown_;
  showEnds_ = gameObject().engine().time() + lasts;
  state_ = State::Showing;
}

void IdleHint::Update() {
  auto& e = gameObject().engine();
  switch (state_) {
    case State::Off:
    case State::Resting:
      return;
    case State::Showing:
      if (e.pointerHeld() || e.time() >= showEnds_) {
        hideNow();
        idle_ = 0;
        state_ = shown_ < maxShowings ? State::Waiting : State::Resting;
      }
      return;
    case State::Waiting:
      if (e.pointerHeld()) {
        idle_ = 0;
        return;
      }
      idle_ += e.deltaTime();
      if (idle_ >= idleSeconds) tryShow();
      return;
  }
}

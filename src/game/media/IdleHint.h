#pragma once
// A hint that shows itself when its step begins and once more after a few idle seconds, then
// rests until its step begins again: a hint never loops for ever, so a still screen costs
// nothing. A press anywhere cuts a showing short and counts as the child being busy.
#include "engine/engine.h"

class IdleHint : public eng::Component {
 public:
  double idleSeconds = 4.0;  // still seconds before the next showing
  int maxShowings = 2;
  bool showAtStepStart = true;  // false: the first showing also waits for idle seconds
  bool startWithScene = true;   // false: the step begins only when restart() is called
  // A hint for something the child is carrying: a showing that begins while the pointer is
  // held lasts until the release, and a press never cuts it short.
  bool whileHeld = false;

  // Begins the hint's step (again): the showings count from zero.
  void restart();
  // Ends the step: no more showings until restart().
  void rest();
  int showings() const { return shown_; }
  bool resting() const { return state_ == State::Resting || state_ == State::Off; }
  bool showing() const { return state_ == State::Showing; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // One showing; returns how long it lasts, or 0 when there is nothing to show now.
  virtual double showOnce() = 0;
  // Takes whatever a showing put on screen away at once.
  virtual void hideNow() {}

 private:
  enum class State { Off, Waiting, Showing, Resting };
  void tryShow();
  void endShowing();
  // The next idle check as a delayed call: a still screen sleeps between frames, and a due
  // call is what wakes it (a frame step counting idle time would never come).
  void checkIdleIn(double seconds);
  State state_ = State::Off;
  double lastActive_ = 0;
  int shown_ = 0;
  bool untilRelease_ = false;  // this showing ends when the pointer comes up
  unsigned generation_ = 0;    // outdates delayed calls of an earlier state
};

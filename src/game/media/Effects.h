#pragma once
// Small components that bring buttons, arrows and signs to life. Each animates only its own
// object, starts by itself and runs until the scene ends.
#include <functional>

#include "engine/engine.h"
#include "game/media/IdleHint.h"

// A slight horizontal squeeze, back and forth.
class ArrowEffect : public eng::Component {
 public:
  void Start() override;
};

// The sprite blinks on and off at random intervals.
class BlinkEffect : public eng::Component {
 public:
  double time = 0;  // length of the current blink phase
  void Start() override;

 private:
  eng::Routine blinkEffect();
};

// Rocks about its z axis between +5 and -5 degrees.
class ButtonEffect : public eng::Component {
 public:
  void Start() override;
};

// Spins slowly clockwise for minutes.
class Rotation : public eng::Component {
 public:
  void Start() override;
};

// Pulses in size with an elastic bounce; size and pace depend on the scene. It is a hint that
// rests: one pulse (there and back) when its object is shown, one more after a few idle
// seconds, then the object keeps still until it is shown again.
class ScaleBtnEffect : public IdleHint {
 public:
  // Whether the object is still worth pointing at (unset: as long as it is shown). Once it
  // is not, the pulse rests.
  std::function<bool()> wanted;
  // The size it pulses to, and the seconds of one way, in a scene of that name.
  static float target(const std::string& scene);
  static double passSeconds(const std::string& scene);

  void Start() override;
  void Update() override;

 protected:
  double showOnce() override;
  void hideNow() override;

 private:
  eng::Vec3 rest_{1, 1, 1};
  bool pulsing_ = false;
  bool wasWanted_ = true;
  unsigned long long lastFrame_ = 0;
};

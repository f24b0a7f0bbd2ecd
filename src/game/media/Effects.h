#pragma once
// Small components that bring buttons, arrows and signs to life. Each animates only its own
// object, starts by itself and runs until the scene ends.
#include "engine/engine.h"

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

// Pulses in size with an elastic bounce; size and pace depend on the scene.
class ScaleBtnEffect : public eng::Component {
 public:
  void Start() override;
};

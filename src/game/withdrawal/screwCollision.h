#pragma once
// On each door screw: notices the screwdriver's tip ("driver") reaching it and hands the screw
// to the controller. The tip only passing over a screw on its way to another takes nothing: a
// screw is taken where the finger lets go, or once the tip has rested on it a moment. A child
// often lets go a little short of the screw or with the shaft across it, so a release is judged
// where the screwdriver lies when the finger comes up.
#include "engine/engine.h"

class screwCollision : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;
  // A released screwdriver reaches a screw whose middle lies within this of its shaft.
  static constexpr float kReach = 0.45f;
  // Seconds the held tip stays still on one screw before that screw takes it without a
  // release: a slow sweep across a screw never stays still, and a child resting there is
  // answered soon. Still means within kStill of where the rest began.
  static constexpr double kRest = 0.4;
  static constexpr float kStill = 0.15f;

  void OnTriggerEnter3D(eng::Collider3D& other) override;

  // The screwdriver let go with the finger at `grip`: the nearest screw still to do whose
  // middle lies within kReach of the shaft (from the tip to the finger) takes it. False when
  // none does, and the screwdriver goes home as usual.
  static bool takeOnRelease(eng::GameObject& screwDriver, eng::Vec3 grip);
  // Each drag step: the screw the tip has stayed still on for kRest takes the screwdriver.
  // False while none has.
  static bool takeOnRest(eng::GameObject& screwDriver);

 private:
  // This screw takes the screwdriver: the drag ends, the turning begins.
  void take(eng::GameObject& screwDriver);
  bool open() const;
};

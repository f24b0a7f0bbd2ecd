#pragma once
// On each door screw: notices the screwdriver's tip ("driver") reaching it and hands the screw
// to the controller. A child often lets go a little short of the screw or with the shaft across
// it, so a release is also judged where the screwdriver lies when the finger comes up.
#include "engine/engine.h"

class screwCollision : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;
  // A released screwdriver reaches a screw whose middle lies within this of its shaft.
  static constexpr float kReach = 0.45f;

  void OnTriggerEnter3D(eng::Collider3D& other) override;

  // The screwdriver let go with the finger at `grip`: the nearest screw still to do whose
  // middle lies within kReach of the shaft (from the tip to the finger) takes it. False when
  // none does, and the screwdriver goes home as usual.
  static bool takeOnRelease(eng::GameObject& screwDriver, eng::Vec3 grip);

 private:
  // This screw takes the screwdriver: the drag ends, the turning begins.
  void take(eng::GameObject& screwDriver);
  bool open() const;
};

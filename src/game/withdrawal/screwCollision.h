#pragma once
// On each door screw: notices the screwdriver's tip ("driver") reaching it and hands the screw
// to the controller.
#include "engine/engine.h"

class screwCollision : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;
  void OnTriggerEnter3D(eng::Collider3D& other) override;
};

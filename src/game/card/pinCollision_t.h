#pragma once
// Puts the card into the slot when the dragged card first touches it: the card snaps in
// front of the slot, shrinks and slides in, then the login keypad appears.
#include "engine/engine.h"

class pinCollision_t : public eng::Component {
 public:
  static constexpr int kInsertedOrder = 15;
  static constexpr eng::Vec3 kSnap{1.8f, -2.318f, 0};
  static constexpr eng::Vec3 kInserted{1.75f, -1.95f, 0};
  static constexpr eng::Vec3 kInsertedScale{0.78f, 0.56f, 1};
  static constexpr double kSlideSeconds = 1.5;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

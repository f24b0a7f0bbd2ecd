#pragma once
#include "engine/component.h"

namespace eng {

// Axis-aligned boxes in the plane z = 0: overlap in x and y is enough.
class Collider : public Component {
 public:
  Vec2 size{1, 1};    // world units before the object's scale
  Vec2 offset{0, 0};  // centre offset in local units
  bool isTrigger = false;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // World-space bounds: min and max corners.
  void bounds(Vec2& lo, Vec2& hi) const;
  bool contains(Vec2 worldPoint) const;

 private:
  bool enabled_ = true;
};

class Collider2D : public Copyable<Collider2D, Collider> {
 public:
  Collider2D* asCollider2D() override { return this; }
};
class Collider3D : public Copyable<Collider3D, Collider> {
 public:
  Collider3D* asCollider3D() override { return this; }
};
using BoxCollider2D = Collider2D;
using BoxCollider3D = Collider3D;

}  // namespace eng

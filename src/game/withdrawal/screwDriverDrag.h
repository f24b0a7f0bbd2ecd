#pragma once
// Lets the child drag the screwdriver until its tip ("driver") reaches a screw. A release
// elsewhere sends it back to where the press began; it cannot be taken while it slides.
#include "engine/engine.h"
#include "game/withdrawal/Notifications.h"

class screwDriverDrag : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;

  eng::Vec3 offset{};  // object position minus the pointer's world position at the press
  eng::Vec3 pos{};     // where the press began; a release sends the object back there
  Notifications pressed, moved, released;

  // The child is holding the screwdriver: only then does its tip reaching a screw count.
  bool held() const { return held_; }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  bool held_ = false;
};

// Sends a dragged item back to `home` over 1 s with its box collider off, so it cannot be
// taken on the way; the collider comes back when it arrives.
void slideHome(eng::GameObject& obj, eng::Vec3 home);

#pragma once
// Lets the child drag the screwdriver to a screw: let go there, or rest its tip ("driver") on
// it a moment. A release elsewhere sends it back to where the press began; it cannot be taken
// while it slides.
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
  // The screw the held tip is on, since when (game time) and from where it has stayed still;
  // null when it is on none.
  eng::GameObject* restingOn() const { return restingOn_; }
  double restingSince() const { return restingSince_; }
  eng::Vec3 restingFrom() const { return restingFrom_; }
  void restOn(eng::GameObject* screw, double since, eng::Vec3 from = {}) {
    restingOn_ = screw;
    restingSince_ = since;
    restingFrom_ = from;
  }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  bool held_ = false;
  eng::GameObject* restingOn_ = nullptr;
  double restingSince_ = 0;
  eng::Vec3 restingFrom_{};
};

// Sends a dragged item back to `home` over 1 s with its box collider off, so it cannot be
// taken on the way; the collider comes back when it arrives.
void slideHome(eng::GameObject& obj, eng::Vec3 home);

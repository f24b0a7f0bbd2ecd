#pragma once
// The drag scheme of the items put into the machine (cash bundle, receipt roll): while held
// the item draws above everything and its shadow shows half transparent where it belongs;
// dragged to within 0.2 of the shadow it is placed; released elsewhere it slides back.
#include <string>

#include "engine/engine.h"
#include "game/withdrawal/Notifications.h"

class withDrawlController_t;

class shadowDrag : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;
  static constexpr int kHeldOrder = 50;
  // A small hand is not precise: the item is taken within this of its place, or once it
  // covers half of it.
  static constexpr float kDropWindow = 0.45f;

  eng::Vec3 offset{};  // object position minus the pointer's world position at the press
  eng::Vec3 pos{};     // where the press began; a failed drop sends the object back there
  int sort = 0;        // the sprite's sorting order at the press, restored on release
  Notifications pressed, moved, released;

  void Start() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  // Strictly inside the window around the shadow in both x and y.
  static bool insideDropWindow(eng::Vec3 item, eng::Vec3 shadow);
  static bool overlapsByHalf(const eng::GameObject& item, const eng::GameObject& place);

 protected:
  virtual void placed(withDrawlController_t& controller, eng::GameObject* shadow) = 0;

 private:
  eng::GameObject* shadow() const;
  void setShadowAlpha(float a) const;
};

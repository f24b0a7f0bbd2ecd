#pragma once
// A coin, a note or a handful of the child's money that a finger carries to its place (the
// vending machine's slot, the purse, the savings jar). It lifts while held; let go over its
// place it is offered there, and if the place takes it, it is back where it came from at once
// (the purse holds the next one of its kind); let go anywhere else, or not taken, it glides
// back. Declared with its place, so a tap on it and then on the place, the keys and the
// switches make the same drag.
#include <functional>

#include "engine/engine.h"

class MoneyDrag : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box2D;
  static constexpr int kHeldOrder = 45;  // over the machine and the handfuls, under dialogs
  // A small hand is not precise: a drop counts this far around the place.
  static constexpr float kReach = 0.25f;

  eng::GameObject* place = nullptr;
  // How big it is while carried: a handful shrinks so that the purse still shows beside it.
  float heldScale = 1;
  // Let go over the place, the piece's centre then: true when the place took it.
  std::function<bool(eng::Vec3 at)> dropped;

  void Start() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  // Names a new place (the route of the keys follows).
  void setPlace(eng::GameObject* to);
  // Whether a piece at `piece`, let go with the finger at `finger`, is over `place`.
  static bool over(const eng::GameObject& place, eng::Vec2 piece, eng::Vec2 finger);

 private:
  bool held_ = false;
  eng::Vec3 home_{}, grip_{};  // where it rests; the piece minus the finger
  eng::Vec3 scale_{1, 1, 1};
  int lifted_ = 0;  // how far its drawing order went up while held
};

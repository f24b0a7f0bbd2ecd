#pragma once
// Drags the bank card on the login screen: the card follows the finger and jumps home when it
// is let go short of the slot. The hint arrow shows the slot while the card is held and the
// card while it rests.
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "game/card/HintArrow.h"

class atm_pin_drag_t : public eng::Component, public HintArrowUser {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box2D;

  // Callbacks without arguments that can be added and removed at any time, also while the
  // list is being invoked.
  class Notification {
   public:
    int add(std::function<void()> fn);
    void remove(int id);
    void invoke() const;
    size_t size() const { return callbacks_.size(); }

   private:
    std::vector<std::pair<int, std::function<void()>>> callbacks_;
    int next_ = 1;
  };

  eng::Vec3 screenPoint{};  // its z is the depth of the screen-to-world conversion
  eng::Vec3 offset{};       // card minus finger, so the grip point stays under the finger
  Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  // Taken at start: home position, arrow anchor (the card's first child), resting order.
  eng::Vec3 MousePosition{};
  eng::GameObject* PositionForArrow = nullptr;
  int Sort = 0;

  static constexpr int kHeldOrder = 20;
  static constexpr eng::Vec3 kSlotArrow{1.76f, -1.32f, 0};

  void Start() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  eng::Vec3 fingerWorld(const eng::PointerEvent& e) const;
  void pointAtCard();
  // Only the press that began on this component drives the card (a drag component attached
  // while a finger is already down must not snap the card to it).
  bool held_ = false;
};

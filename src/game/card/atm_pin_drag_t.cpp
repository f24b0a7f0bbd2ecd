#include "game/card/atm_pin_drag_t.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/card/DownArrowEffect.h"
#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"

int atm_pin_drag_t::Notification::add(std::function<void()> fn) {
  callbacks_.emplace_back(next_, std::move(fn));
  return next_++;
}

void atm_pin_drag_t::Notification::remove(int id) {
  std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

void atm_pin_drag_t::Notification::invoke() const {
  auto snapshot = callbacks_;  // a callback may add or remove others
  for (auto& [id, fn] : snapshot)
    if (fn) fn();
}

void atm_pin_drag_t::Start() {
  PositionForArrow = gameObject().child(0);
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) Sort = sprite->order;
  MousePosition = gameObject().position();
  pointAtCard();
  eng::offerPlace(*this, eng::Find("card_slot"));
  // The hand shows the drag up into the slot, now and once more if the child waits.
  if (auto* hand = eng::Find("hintHand"))
    if (auto* hint = hand->GetComponent<DragHint>())
      hint->showDrag(&gameObject(), eng::Find("card_slot"));
}

eng::Vec3 atm_pin_drag_t::fingerWorld(const eng::PointerEvent& e) const {
  eng::Vec3 w = gameObject().engine().camera().ScreenToWorld(e.screen);
  w.z = screenPoint.z;
  return w;
}

void atm_pin_drag_t::OnPointerDown(const eng::PointerEvent& e) {
  held_ = true;
  playCue(cue::click);
  offset = gameObject().position() - fingerWorld(e);
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite->order = kHeldOrder;
  downArrow(kSlotArrow.x, kSlotArrow.y);
  // The arrow bobs at the slot for as long as the child carries the card there.
  if (auto* arrow = eng::Find("Arrow"))
    if (auto* bob = arrow->GetComponent<DownArrowEffect>()) bob->whileHeld = true;
  ActionDownEvent.invoke();
}

void atm_pin_drag_t::OnDrag(const eng::PointerEvent& e) {
  if (!held_) return;
  eng::Vec3 p = fingerWorld(e) + offset;
  gameObject().setPosition({p.x, p.y, 0});
  ActionMoveEvent.invoke();
}

void atm_pin_drag_t::OnPointerUp(const eng::PointerEvent&) {
  if (!held_) return;
  held_ = false;
  gameObject().engine().cursorVisible = true;
  ActionUpEvent.invoke();
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite->order = Sort;
  gameObject().setPosition(MousePosition);
  pointAtCard();
}

void atm_pin_drag_t::pointAtCard() {
  eng::Vec3 anchor = PositionForArrow ? PositionForArrow->position() : gameObject().position();
  downArrow(anchor.x, anchor.y + 0.5f);
}

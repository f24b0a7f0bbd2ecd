#include "game/withdrawal/shadowDrag.h"

#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/withDrawlController_t.h"

eng::GameObject* shadowDrag::shadow() const {
  // Looked up each time: the shadow is a scene object named after the item.
  return eng::Find(gameObject().name() + "Shadow");
}

void shadowDrag::setShadowAlpha(float a) const {
  if (auto* s = shadow())
    if (auto* sr = s->GetComponent<eng::SpriteRenderer>()) sr->color = {1, 1, 1, a};
}

bool shadowDrag::insideDropWindow(eng::Vec3 p, eng::Vec3 s) {
  return p.x > s.x - kDropWindow && p.y > s.y - kDropWindow && p.x < s.x + kDropWindow &&
         p.y < s.y + kDropWindow;
}

void shadowDrag::OnPointerDown(const eng::PointerEvent& e) {
  auto& o = gameObject();
  auto* sr = o.GetComponent<eng::SpriteRenderer>();
  pos = o.position();
  sort = sr ? sr->order : 0;
  offset = pos - e.world;
  setShadowAlpha(0.5f);
  eng::tween::pause(&o);
  if (sr) {
    sr->order = kHeldOrder;
    sr->color = eng::Color::white();
  }
  pressed.fire();
}

void shadowDrag::OnDrag(const eng::PointerEvent& e) {
  auto& o = gameObject();
  eng::Vec3 p = e.world + offset;
  p.z = 0;
  o.setPosition(p);
  eng::GameObject* target = shadow();
  if (target && insideDropWindow(p, target->position())) {
    o.RemoveComponent(this);
    if (auto* box = o.GetComponent<eng::Collider3D>()) o.RemoveComponent(box);
    if (auto* sr = target->GetComponent<eng::SpriteRenderer>()) sr->color = eng::Color::white();
    if (auto* c = withDrawlController_t::inScene()) placed(*c, target);
  }
  moved.fire();
}

void shadowDrag::OnPointerUp(const eng::PointerEvent&) {
  auto& o = gameObject();
  o.engine().cursorVisible = true;
  setShadowAlpha(0);
  eng::tween::resume(&o);
  if (auto* sr = o.GetComponent<eng::SpriteRenderer>()) sr->order = sort;
  slideHome(o, pos);
  released.fire();
}

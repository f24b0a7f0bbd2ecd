#include "game/withdrawal/shadowDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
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

bool shadowDrag::overlapsByHalf(const eng::GameObject& item, const eng::GameObject& place) {
  // The share of the place that the item covers, from their pictures' boxes.
  auto box = [](const eng::GameObject& o, float& l, float& r, float& b, float& t) {
    auto* s = o.GetComponent<eng::SpriteRenderer>();
    const eng::Vec3 p = o.position(), k = o.lossyScale();
    const float w = s ? s->size.x * std::abs(k.x) / 2 : 0,
                h = s ? s->size.y * std::abs(k.y) / 2 : 0;
    l = p.x - w, r = p.x + w, b = p.y - h, t = p.y + h;
  };
  float il, ir, ib, it, pl, pr, pb, pt;
  box(item, il, ir, ib, it);
  box(place, pl, pr, pb, pt);
  const float ow = std::min(ir, pr) - std::max(il, pl), oh = std::min(it, pt) - std::max(ib, pb);
  const float area = (pr - pl) * (pt - pb);
  return ow > 0 && oh > 0 && area > 0 && ow * oh >= 0.5f * area;
}

void shadowDrag::Start() { eng::offerPlace(*this, shadow()); }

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
  playCue(cue::grab);
  pressed.fire();
}

void shadowDrag::OnDrag(const eng::PointerEvent& e) {
  auto& o = gameObject();
  eng::Vec3 p = e.world + offset;
  p.z = 0;
  o.setPosition(p);
  eng::GameObject* target = shadow();
  if (target && (insideDropWindow(p, target->position()) || overlapsByHalf(o, *target))) {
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
  playCue(cue::drop);
  setShadowAlpha(0);
  eng::tween::resume(&o);
  if (auto* sr = o.GetComponent<eng::SpriteRenderer>()) sr->order = sort;
  slideHome(o, pos);
  released.fire();
}

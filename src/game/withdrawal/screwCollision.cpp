#include "game/withdrawal/screwCollision.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/withDrawlController_t.h"

namespace {
float distanceToSegment(eng::Vec3 p, eng::Vec3 a, eng::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

bool screwCollision::open() const {
  auto* own = gameObject().GetComponent<eng::Collider3D>();
  return own && own->enabled();
}

void screwCollision::OnTriggerEnter3D(eng::Collider3D& other) {
  auto& tip = other.gameObject();
  if (tip.name() != "driver") return;
  eng::GameObject* driver = tip.parent();
  if (!driver) return;
  // Only a screwdriver in the child's hand reaches a screw. This absorbs the contacts the
  // sequence does not expect: the tip brushing a screw while the released screwdriver slides
  // home, and a second screw touched after the first took the drag component away.
  auto* drag = driver->GetComponent<screwDriverDrag>();
  if (!drag || !drag->held() || !open()) return;
  // The tip may be on its way to another screw: the rest, or the release, decides.
  drag->restOn(&gameObject(), gameObject().engine().time(), tip.position());
}

bool screwCollision::takeOnRest(eng::GameObject& screwDriver) {
  auto* drag = screwDriver.GetComponent<screwDriverDrag>();
  eng::GameObject* tip = screwDriver.findChild("driver");
  if (!drag || !tip || !drag->restingOn()) return false;
  eng::GameObject* screw = drag->restingOn();
  auto* sc = screw->GetComponent<screwCollision>();
  auto* tipBox = tip->GetComponent<eng::Collider3D>();
  auto* box = screw->GetComponent<eng::Collider3D>();
  if (!sc || !sc->open() || !screw->activeInHierarchy() || !tipBox || !box) {
    drag->restOn(nullptr, 0);
    return false;
  }
  eng::Vec2 alo, ahi, blo, bhi;
  tipBox->bounds(alo, ahi);
  box->bounds(blo, bhi);
  if (!(alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y)) {
    drag->restOn(nullptr, 0);  // swept on past it
    return false;
  }
  const double now = screwDriver.engine().time();
  const eng::Vec3 at = tip->position(), from = drag->restingFrom();
  if (std::hypot(at.x - from.x, at.y - from.y) > kStill) {
    drag->restOn(screw, now, at);  // still moving over it: the rest starts again here
    return false;
  }
  if (now - drag->restingSince() < kRest) return false;
  sc->take(screwDriver);
  return true;
}

bool screwCollision::takeOnRelease(eng::GameObject& screwDriver, eng::Vec3 grip) {
  auto* c = withDrawlController_t::inScene();
  eng::GameObject* tip = screwDriver.findChild("driver");
  if (!c || !tip) return false;
  screwCollision* best = nullptr;
  float bestDistance = kReach;
  for (eng::GameObject* s : c->screws) {
    auto* sc = s->GetComponent<screwCollision>();
    if (!sc || !sc->open() || !s->activeInHierarchy()) continue;
    const float d = distanceToSegment(s->position(), tip->position(), grip);
    if (d <= bestDistance) best = sc, bestDistance = d;
  }
  if (!best) return false;
  best->take(screwDriver);
  return true;
}

void screwCollision::take(eng::GameObject& screwDriver) {
  auto* controller = withDrawlController_t::inScene();
  if (!controller) return;
  if (auto* drag = screwDriver.GetComponent<screwDriverDrag>()) screwDriver.RemoveComponent(drag);
  if (auto* box = screwDriver.GetComponent<eng::Collider3D>()) screwDriver.RemoveComponent(box);
  if (auto* own = gameObject().GetComponent<eng::Collider3D>()) own->setEnabled(false);
  controller->srewTop(&gameObject());
}

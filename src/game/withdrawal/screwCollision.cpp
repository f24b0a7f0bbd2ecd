#include "game/withdrawal/screwCollision.h"

#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/withDrawlController_t.h"

void screwCollision::OnTriggerEnter3D(eng::Collider3D& other) {
  auto& tip = other.gameObject();
  if (tip.name() != "driver") return;
  eng::GameObject* driver = tip.parent();
  if (!driver) return;
  // Only a screwdriver in the child's hand reaches a screw. This absorbs the contacts the
  // sequence does not expect: the tip brushing a screw while the released screwdriver slides
  // home, and a second screw touched in the same frame as the first (whose contact already
  // took the drag component away).
  auto* drag = driver->GetComponent<screwDriverDrag>();
  if (!drag || !drag->held()) return;
  auto* own = gameObject().GetComponent<eng::Collider3D>();
  if (!own || !own->enabled()) return;
  auto* controller = withDrawlController_t::inScene();
  if (!controller) return;

  driver->RemoveComponent(drag);
  if (auto* box = driver->GetComponent<eng::Collider3D>()) driver->RemoveComponent(box);
  own->setEnabled(false);
  controller->srewTop(&gameObject());
}

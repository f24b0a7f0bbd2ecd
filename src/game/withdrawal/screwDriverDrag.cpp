#include "game/withdrawal/screwDriverDrag.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/withdrawal/screwCollision.h"

void screwDriverDrag::OnPointerDown(const eng::PointerEvent& e) {
  auto& o = gameObject();
  pos = o.position();
  offset = pos - e.world;
  eng::tween::pause(&o);
  if (auto* s = o.GetComponent<eng::SpriteRenderer>()) s->color = eng::Color::white();
  held_ = true;
  restOn(nullptr, 0);
  playCue(cue::grab);
  pressed.fire();
}

void screwDriverDrag::OnDrag(const eng::PointerEvent& e) {
  eng::Vec3 p = e.world + offset;
  gameObject().setPosition({p.x, p.y, 0});
  moved.fire();
  // Called every frame while the finger is down, moved or not, so a still finger is timed.
  screwCollision::takeOnRest(gameObject());
}

void screwDriverDrag::OnPointerUp(const eng::PointerEvent& e) {
  held_ = false;
  restOn(nullptr, 0);
  gameObject().engine().cursorVisible = true;
  // The finger may come up in the same frame as its last move, before any drag step there:
  // the screwdriver is judged where the finger left it.
  const eng::Vec3 at = e.world + offset;
  gameObject().setPosition({at.x, at.y, 0});
  if (screwCollision::takeOnRelease(gameObject(), e.world)) {
    released.fire();
    return;
  }
  playCue(cue::drop);
  eng::tween::resume(&gameObject());
  slideHome(gameObject(), pos);
  released.fire();
}

void slideHome(eng::GameObject& obj, eng::Vec3 home) {
  if (auto* box = obj.GetComponent<eng::Collider3D>()) box->setEnabled(false);
  eng::GameObject* o = &obj;  // the tween dies with its object, so the pointer stays good
  eng::tween::move(o, home, 1.0).onComplete([o] {
    // The item may have been placed meanwhile and lost its collider: nothing to switch on.
    if (auto* box = o->GetComponent<eng::Collider3D>()) box->setEnabled(true);
  });
}

#include "game/withdrawal/screwDriverDrag.h"

#include "game/media/AudioScript.h"

void screwDriverDrag::OnPointerDown(const eng::PointerEvent& e) {
  auto& o = gameObject();
  pos = o.position();
  offset = pos - e.world;
  eng::tween::pause(&o);
  if (auto* s = o.GetComponent<eng::SpriteRenderer>()) s->color = eng::Color::white();
  held_ = true;
  playCue(cue::grab);
  pressed.fire();
}

void screwDriverDrag::OnDrag(const eng::PointerEvent& e) {
  eng::Vec3 p = e.world + offset;
  gameObject().setPosition({p.x, p.y, 0});
  moved.fire();
}

void screwDriverDrag::OnPointerUp(const eng::PointerEvent&) {
  held_ = false;
  playCue(cue::drop);
  gameObject().engine().cursorVisible = true;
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

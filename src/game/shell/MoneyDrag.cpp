#include "game/shell/MoneyDrag.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"

namespace {
constexpr double kGlideSeconds = 0.35;

// Moves the piece and what is drawn on it (its value, a handful's coins) up or down together.
void raise(eng::GameObject& o, int by) {
  if (auto* s = o.GetComponent<eng::SpriteRenderer>()) s->order += by;
  if (auto* t = o.GetComponent<eng::TextLabel>()) t->order += by;
  for (auto* c : o.children()) raise(*c, by);
}
}  // namespace

void MoneyDrag::Start() {
  home_ = gameObject().position();
  setPlace(place);
}

void MoneyDrag::setPlace(eng::GameObject* to) {
  place = to;
  eng::offerPlace(*this, place);
}

bool MoneyDrag::over(const eng::GameObject& place, eng::Vec2 piece, eng::Vec2 finger) {
  eng::Vec2 c, half;
  if (!eng::FocusRoute::areaOf(place, c, half)) {
    c = {place.position().x, place.position().y};
    half = {0, 0};
  }
  const auto within = [&](eng::Vec2 p) {
    return std::fabs(p.x - c.x) <= half.x + kReach && std::fabs(p.y - c.y) <= half.y + kReach;
  };
  return within(piece) || within(finger);
}

void MoneyDrag::OnPointerDown(const eng::PointerEvent& e) {
  auto& o = gameObject();
  if (held_) return;
  held_ = true;
  eng::tween::cancel(&o);  // a piece still gliding back is taken where it is
  grip_ = (o.position() - e.world) * heldScale;
  scale_ = o.localScale();
  o.setLocalScale(scale_ * heldScale);
  auto* s = o.GetComponent<eng::SpriteRenderer>();
  lifted_ = s ? kHeldOrder - s->order : 0;
  raise(o, lifted_);
  playCue(cue::grab);
}

void MoneyDrag::OnDrag(const eng::PointerEvent& e) {
  if (!held_) return;
  eng::Vec3 p = e.world + grip_;
  p.z = 0;
  gameObject().setPosition(p);
}

void MoneyDrag::OnPointerUp(const eng::PointerEvent& e) {
  if (!held_) return;
  held_ = false;
  auto& o = gameObject();
  o.engine().cursorVisible = true;
  raise(o, -std::exchange(lifted_, 0));
  o.setLocalScale(scale_);
  const eng::Vec3 at = o.position();
  if (place && !place->destroyed() && place->activeInHierarchy() &&
      over(*place, {at.x, at.y}, {e.world.x, e.world.y}) && dropped && dropped(at)) {
    o.setPosition(home_);
    return;
  }
  playCue(cue::drop);
  eng::tween::move(&o, home_, kGlideSeconds);
}

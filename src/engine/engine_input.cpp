// Input: pointer presses, drags and releases sent to the object under the pointer, and the back
// key.
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/engine_walk.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng {

void Engine::pointerDown(Vec2 s) { input_.push_back({InputKind::Down, s}); }
void Engine::pointerMove(Vec2 s) { input_.push_back({InputKind::Move, s}); }
void Engine::pointerUp() { input_.push_back({InputKind::Up, pointer_.screen}); }
void Engine::pointerUp(Vec2 s) { input_.push_back({InputKind::Up, s}); }
void Engine::backKey() { backQueued_ = true; }

PointerEvent Engine::pointerEvent() const {
  return {pointer_.screen, camera_.ScreenToWorld(pointer_.screen)};
}

namespace {
int drawOrderOf(const GameObject& o) {
  if (auto* s = o.GetComponent<SpriteRenderer>()) return s->order;
  if (auto* t = o.GetComponent<TextLabel>()) return t->order;
  return 0;
}
bool areaContains(const GameObject& o, Vec2 size, Vec2 w) {
  if (size.x <= 0 || size.y <= 0) {
    auto* s = o.GetComponent<SpriteRenderer>();
    if (!s) return false;
    size = s->size;
  }
  Vec2 local = o.worldMatrix().inverse().apply(w);
  return local.x >= -size.x / 2 && local.x <= size.x / 2 && local.y >= -size.y / 2 &&
         local.y <= size.y / 2;
}
}  // namespace

GameObject* Engine::pick(Vec2 w, bool& isButton) const {
  GameObject* best = nullptr;
  std::tuple<int, int, size_t> bestKey{-1, 0, 0};
  size_t index = 0;
  forEachObject([&](GameObject* o) {
    ++index;
    if (o->destroyed_ || !o->activeInHierarchy()) return true;
    bool hit = false, button = false;
    for (auto& c : o->components_) {
      if (c->removed_) continue;
      if (auto* b = dynamic_cast<Button*>(c.get())) {
        if (areaContains(*o, b->size, w)) hit = button = true;
      } else if (auto* pb = dynamic_cast<PointerBlocker*>(c.get())) {
        if (areaContains(*o, pb->size, w)) hit = true;
      } else if (auto* col = dynamic_cast<Collider*>(c.get())) {
        if (col->enabled() && col->contains(w)) hit = true;
      }
    }
    if (!hit) return true;
    std::tuple<int, int, size_t> key{static_cast<int>(o->layer_), drawOrderOf(*o), index};
    if (!best || key > bestKey) {
      best = o;
      bestKey = key;
      isButton = button;
    }
    return true;
  });
  return best;
}

void Engine::dispatchInput() {
  auto events = std::exchange(input_, {});
  for (const auto& ev : events)
    if (ev.kind != InputKind::Move) lastInput_ = time_;
  auto tellTarget = [&](auto fn) {
    GameObject* t = pointer_.target;
    if (!t || t->destroyed_) return;
    size_t n = t->components_.size();
    for (size_t k = 0; k < n && k < t->components_.size(); ++k) {
      Component* c = t->components_[k].get();
      if (!c->removed_ && !c->destroyed_ && c->started_) fn(c);
    }
  };
  for (auto& ev : events) {
    switch (ev.kind) {
      case InputKind::Down: {
        if (pointer_.held) break;  // one pointer only
        pointer_.screen = ev.screen;
        if (!camera_.inViewport(ev.screen)) break;  // a press on the letter-box does nothing
        pointer_.held = true;
        bool isButton = false;
        pointer_.target = pick(
            {camera_.ScreenToWorld(ev.screen).x, camera_.ScreenToWorld(ev.screen).y}, isButton);
        pointer_.targetIsButton = isButton;
        // A tap on the place of a thing the child carries makes the drag, and is nothing else.
        if (focus_.pointerPressed(
                {camera_.ScreenToWorld(ev.screen).x, camera_.ScreenToWorld(ev.screen).y},
                pointer_.target)) {
          pointer_.target = nullptr;
          break;
        }
        if (isButton) {
          if (auto* b = pointer_.target->GetComponent<Button>()) b->pressed_ = true;
        } else {
          auto pe = pointerEvent();
          tellTarget([&](Component* c) { c->OnPointerDown(pe); });
        }
        break;
      }
      case InputKind::Move:
        pointer_.screen = ev.screen;
        break;
      case InputKind::Up: {
        pointer_.screen = ev.screen;
        if (!pointer_.held) break;
        pointer_.held = false;
        GameObject* t = pointer_.target;
        Vec3 w3 = camera_.ScreenToWorld(ev.screen);
        Vec2 w{w3.x, w3.y};
        if (t && !t->destroyed_) {
          if (pointer_.targetIsButton) {
            if (auto* b = t->GetComponent<Button>()) {
              b->pressed_ = false;
              if (t->activeInHierarchy() && areaContains(*t, b->size, w)) {
                // The handler may replace itself, so it is copied before it runs.
                auto fn = b->interactable ? b->onClick : b->onClickWhileOff;
                if (fn) fn();
              }
            }
          } else {
            auto pe = pointerEvent();
            tellTarget([&](Component* c) { c->OnPointerUp(pe); });
            bool over = false;
            for (auto& c : t->components_)
              if (auto* col = dynamic_cast<Collider*>(c.get()))
                if (!c->removed_ && col->enabled() && col->contains(w)) over = true;
            if (over) tellTarget([&](Component* c) { c->OnPointerClick(pe); });
          }
        }
        focus_.pointerReleased(t, w);
        pointer_.target = nullptr;
        break;
      }
    }
  }
  if (pointer_.held && pointer_.target && !pointer_.targetIsButton) {
    auto pe = pointerEvent();
    tellTarget([&](Component* c) { c->OnDrag(pe); });
  }
}

}  // namespace eng

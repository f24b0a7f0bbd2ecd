// Trigger contacts: reported once, the frame two enabled colliders of one kind begin to overlap.
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

void Engine::runContacts() {
  std::vector<Collider2D*> c2;
  std::vector<Collider3D*> c3;
  for (bool persistentGroup : {false, true})
    for (const auto& e : colliders_) {
      Collider* c = e.collider;
      GameObject* o = c->object_;
      if (o->persistent_ != persistentGroup || o->destroyed_ || c->removed_ || !c->enabled() ||
          !o->activeInHierarchy())
        continue;
      if (e.is3D)
        c3.push_back(static_cast<Collider3D*>(c));
      else
        c2.push_back(static_cast<Collider2D*>(c));
    }
  std::set<std::pair<const Collider*, const Collider*>> now;
  auto overlap = [](const Collider* a, const Collider* b) {
    Vec2 alo, ahi, blo, bhi;
    a->bounds(alo, ahi);
    b->bounds(blo, bhi);
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
  };
  auto scan = [&](auto& list, auto notify) {
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) {
        auto* a = list[i];
        auto* b = list[j];
        if (&a->gameObject() == &b->gameObject()) continue;
        if (!a->isTrigger && !b->isTrigger) continue;
        if (!overlap(a, b)) continue;
        auto key = a < b ? std::make_pair<const Collider*, const Collider*>(a, b)
                         : std::make_pair<const Collider*, const Collider*>(b, a);
        now.insert(key);
        if (!touching_.count(key)) notify(a, b);
      }
  };
  auto tell = [](GameObject& obj, auto fn) {
    size_t n = obj.components_.size();
    for (size_t k = 0; k < n && k < obj.components_.size(); ++k) {
      Component* c = obj.components_[k].get();
      if (!c->removed_ && !c->destroyed_ && c->started_) fn(c);
    }
  };
  scan(c2, [&](Collider2D* a, Collider2D* b) {
    // A collider removed or switched off by the first call reports nothing more.
    if (a->removed() || b->removed() || !a->enabled() || !b->enabled()) return;
    tell(a->gameObject(), [&](Component* c) { c->OnTriggerEnter2D(*b); });
    if (a->removed() || b->removed() || !a->enabled() || !b->enabled()) return;
    tell(b->gameObject(), [&](Component* c) { c->OnTriggerEnter2D(*a); });
  });
  scan(c3, [&](Collider3D* a, Collider3D* b) {
    if (a->removed() || b->removed() || !a->enabled() || !b->enabled()) return;
    tell(a->gameObject(), [&](Component* c) { c->OnTriggerEnter3D(*b); });
    if (a->removed() || b->removed() || !a->enabled() || !b->enabled()) return;
    tell(b->gameObject(), [&](Component* c) { c->OnTriggerEnter3D(*a); });
  });
  touching_ = std::move(now);
}

}  // namespace eng

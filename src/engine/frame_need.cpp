// Whether a frame is worth drawing: a still screen should cost nothing, so the front ends ask
// the engine before they draw and sleep while nothing can change.
#include <cstring>
#include <limits>

#include "engine/engine.h"

namespace eng {

namespace {
constexpr double kDueEpsilon = 1e-9;  // the routine step's own slack

// FNV-1a over raw bytes: cheap, and a changed field changes the hash in practice.
class Hasher {
 public:
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) mix(b);
  }
  void add(const std::string& s) {
    add(s.size());
    for (char c : s) mix(static_cast<unsigned char>(c));
  }
  void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
  void add(const Vec2& v) { add(v.x), add(v.y); }
  void add(const Vec3& v) { add(v.x), add(v.y), add(v.z); }
  unsigned long long value() const { return h_; }

 private:
  void mix(unsigned char b) {
    h_ ^= b;
    h_ *= 1099511628211ull;
  }
  unsigned long long h_ = 14695981039346656037ull;
};

// The fields of the components the front ends draw (see the draw list), and whether each
// button looks pressed or greyed.
void addDrawn(Hasher& h, const Component& c, double now) {
  if (auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
    h.add('s'), h.add(s->picture), h.add(s->size), h.add(s->color), h.add(s->order),
        h.add(s->flipX);
  } else if (auto* t = dynamic_cast<const TextLabel*>(&c)) {
    h.add('t'), h.add(t->text), h.add(t->fontSize), h.add(t->color), h.add(t->order),
        h.add(t->align), h.add(t->maxWidth), h.add(t->bold);
  } else if (auto* b = dynamic_cast<const Button*>(&c)) {
    h.add('b'), h.add(b->interactable), h.add(b->greyWhenOff), h.add(b->pressed());
  } else if (auto* sl = dynamic_cast<const Slider*>(&c)) {
    h.add('l'), h.add(sl->value()), h.add(sl->minValue), h.add(sl->maxValue), h.add(sl->size),
        h.add(sl->trackPicture), h.add(sl->fillPicture), h.add(sl->order);
  } else if (auto* f = dynamic_cast<const FillImage*>(&c)) {
    h.add('f'), h.add(f->fillAmount()), h.add(f->picture), h.add(f->size), h.add(f->color),
        h.add(f->order);
  } else if (auto* p = dynamic_cast<const ParticleBurst*>(&c)) {
    h.add('p'), h.add(p->plays()), h.add(p->isPlaying() ? now : -1.0);
  }
}

void addObject(Hasher& h, const GameObject& o, double now) {
  h.add(o.serial());
  if (o.destroyed() || !o.activeSelf()) {
    h.add('-');  // hidden with everything under it
    return;
  }
  h.add(o.layer()), h.add(o.localPosition()), h.add(o.localRotationZ()), h.add(o.localScale());
  for (const auto& c : o.components())
    if (!c->removed()) addDrawn(h, *c, now);
  h.add(o.childCount());
  for (const GameObject* child : o.children()) addObject(h, *child, now);
}
}  // namespace

double Engine::nextDueTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (const RoutineEntry& r : routines_) {
    if (r.owner->removed_ || r.owner->destroyed_ || r.owner->object_->destroyed_) continue;
    next = std::min(next, r.due);
  }
  return std::min(next, focus_.nextScanTime());
}

bool Engine::moving() const {
  if (!input_.empty() || backQueued_ || pendingLoad_ || pointer_.held || focus_.busy()) return true;
  if (tweens_.running() || animateUntil_ > time_) return true;
  if (nextDueTime() <= time_ + kDueEpsilon) return true;
  // A component waiting to start on a shown object starts next step, and may change anything.
  return std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Component* c) {
    return !c->removed_ && !c->destroyed_ && c->object_->activeInHierarchy();
  });
}

unsigned long long Engine::drawnSignature() const {
  Hasher h;
  h.add(camera_.screenWidth()), h.add(camera_.screenHeight()), h.add(cursorVisible);
  if (scene_)
    for (const GameObject* o : scene_->roots()) addObject(h, *o, time_);
  h.add('|');
  for (const GameObject* o : persistentRoots_) addObject(h, *o, time_);
  return h.value();
}

void Engine::noteFrameEnd() {
  bool sound = std::exchange(soundStarted_, false);
  // Until a front end asks, nobody skips frames: the headless runs pay nothing for this.
  if (!frameAsked_ || moving()) {
    // Something goes on moving: the frame is drawn anyway, so the hash can wait until it stops.
    changedInStep_ = true;
    signatureKnown_ = false;
    return;
  }
  unsigned long long now = drawnSignature();
  changedInStep_ = sound || !signatureKnown_ || now != signature_;
  signature_ = now;
  signatureKnown_ = true;
}

bool Engine::frameNeeded() const {
  frameAsked_ = true;
  if (changedInStep_ || moving()) return true;
  // Changed from outside a step (a test, a front end): seen before the next one is skipped.
  return !signatureKnown_ || drawnSignature() != signature_;
}

}  // namespace eng

#include "engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  bool was = activeInHierarchy();
  active_ = on;
  bool now = activeInHierarchy();
  if (was != now) onHierarchyActivation(now);
}

void GameObject::onHierarchyActivation(bool nowActive) {
  if (nowActive) engine_.startsDue_ = true;  // components waiting for this object may start
  for (auto& c : components_) {
    if (c->removed_) continue;
    if (auto* src = dynamic_cast<AudioSource*>(c.get())) {
      if (nowActive && src->playOnAwake) src->Play();
      if (!nowActive && src->isPlaying()) src->Stop();
    }
  }
  for (auto* ch : children_)
    if (ch->active_) ch->onHierarchyActivation(nowActive);
}

void GameObject::setLayer(Layer l) {
  layer_ = l;
  for (auto* c : children_) c->setLayer(l);
}

Affine GameObject::worldMatrix() const {
  Affine m = localMatrix();
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPos_;
  Vec2 p = parent_->worldMatrix().apply({localPos_.x, localPos_.y});
  return {p.x, p.y, parent_->position().z + localPos_.z};
}

void GameObject::setPosition(Vec3 w) {
  if (!parent_) {
    localPos_ = w;
    return;
  }
  Vec2 l = parent_->worldMatrix().inverse().apply({w.x, w.y});
  localPos_ = {l.x, l.y, w.z - parent_->position().z};
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float GameObject::rotationZ() const {
  float r = localRot_;
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->localRot_;
  return wrap360(r);
}

void GameObject::setRotationZ(float worldDeg) {
  float parentRot = 0;
  for (const GameObject* p = parent_; p; p = p->parent_) parentRot += p->localRot_;
  localRot_ = worldDeg - parentRot;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec3 GameObject::right() const {
  float r = rotationZ() * kDegToRad;
  return {std::cos(r), std::sin(r), 0};
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 worldPos = position();
  float worldRot = rotationZ();
  Vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (persistent_) {
    auto& roots = engine_.persistentRoots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  } else if (engine_.scene_) {
    engine_.scene_->removeRoot(this);
  }
  parent_ = parent;
  // An object lives as long as its new parent: kept across loads under a kept parent, with
  // the scene under a scene object.
  bool keep = parent_ ? parent_->persistent_ : persistent_;
  if (keep != persistent_) engine_.moveOwnership(this, keep);
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (persistent_) {
    engine_.persistentRoots_.push_back(this);
  } else if (engine_.scene_) {
    engine_.scene_->addRoot(this);
  }
  if (keepWorld) {
    setPosition(worldPos);
    setRotationZ(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) onHierarchyActivation(nowActive);
}

GameObject* GameObject::findChild(const std::string& n) const {
  for (auto* c : children_) {
    if (c->name_ == n) return c;
    if (auto* d = c->findChild(n)) return d;
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->serial_ = ++engine_.serials_;
  // A copy of a component that had started (Instantiate) is a new component: it starts too.
  c->started_ = c->removed_ = c->destroyed_ = false;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_.pendingStart_.push_back(raw);
  engine_.startsDue_ = true;
  engine_.registerComponent(raw);
  raw->Awake();
}

void GameObject::ensureCollider(RequiredCollider kind) {
  if (kind == RequiredCollider::None) return;
  bool has = kind == RequiredCollider::Box2D ? GetComponent<Collider2D>() != nullptr
                                             : GetComponent<Collider3D>() != nullptr;
  if (has) return;
  // A collider that attaches itself covers the object's picture, so the object can be touched.
  Vec2 size{1, 1};
  if (auto* s = GetComponent<SpriteRenderer>()) size = s->size;
  Collider* col = kind == RequiredCollider::Box2D
                      ? static_cast<Collider*>(AddComponent<Collider2D>())
                      : static_cast<Collider*>(AddComponent<Collider3D>());
  col->size = size;
}

void GameObject::RemoveComponent(Component* c) {
  if (!c || c->removed_ || c->object_ != this) return;
  c->removed_ = true;
  engine_.pendingRemoval_.push_back({this, c});
}

}  // namespace eng

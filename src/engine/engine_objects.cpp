// Objects: making, finding, copying, keeping across loads and destroying them.
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/engine_walk.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace eng {

void Engine::registerObject(GameObject* obj) { obj->serial_ = ++serials_; }

void Engine::registerComponent(Component* c) {
  if (c->hasUpdate_) updaters_.push_back(c);
  if (auto* t = dynamic_cast<TextLabel*>(c)) labels_.push_back(t);
  if (auto* a = c->asCollider2D())
    colliders_.push_back({a, false});
  else if (auto* b = c->asCollider3D())
    colliders_.push_back({b, true});
}

void Engine::unregisterComponent(const Component* c) {
  std::erase(updaters_, c);
  std::erase(labels_, c);
  std::erase_if(colliders_, [c](const ColliderEntry& e) { return e.collider == c; });
}

GameObject* Engine::create(const std::string& name, GameObject* parent, Vec3 localPos) {
  if (parent && parent->persistent_) {
    auto* obj = persistent_->adopt(std::make_unique<GameObject>(*this, name));
    persistent_->removeRoot(obj);
    obj->persistent_ = true;
    obj->layer_ = parent->layer_;
    obj->parent_ = parent;
    parent->children_.push_back(obj);
    obj->setLocalPosition(localPos);
    return obj;
  }
  return scene_->create(name, parent, localPos);
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject* o) {
    if (o->name_ == name && !o->destroyed_ && o->activeInHierarchy()) {
      found = o;
      return false;
    }
    return true;
  });
  return found;
}

GameObject* Engine::FindAny(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject* o) {
    if (o->name_ == name && !o->destroyed_) {
      found = o;
      return false;
    }
    return true;
  });
  return found;
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

GameObject* Engine::Instantiate(const GameObject* original) {
  return Instantiate(original, original->position(), original->rotationZ());
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, float rotationZ) {
  if (!original) return nullptr;
  std::function<GameObject*(const GameObject*, GameObject*)> copy = [&](const GameObject* src,
                                                                        GameObject* parent) {
    GameObject* o = scene_->create(src->name_, parent);
    o->layer_ = src->layer_;
    o->active_ = parent ? src->active_ : true;
    o->localPos_ = src->localPos_;
    o->localRot_ = src->localRot_;
    o->localScale_ = src->localScale_;
    for (auto& c : src->components_) {
      if (c->removed_) continue;
      if (auto dup = c->clone()) o->attach(std::move(dup));
    }
    for (auto* ch : src->children_) copy(ch, o);
    return o;
  };
  GameObject* root = copy(original, nullptr);
  root->setPosition(position);
  root->setRotationZ(rotationZ);
  return root;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroyed_ = true;
    for (auto* c : o->children_) mark(c);
  };
  mark(obj);
  pendingDestroy_.push_back(obj);
}

void Engine::moveOwnership(GameObject* obj, bool persistent) {
  Scene& from = persistent ? *scene_ : *persistent_;
  Scene& to = persistent ? *persistent_ : *scene_;
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    subtree.push_back(o);
    for (auto* c : o->children_) collect(c);
  };
  collect(obj);
  for (auto* o : subtree) {
    auto& v = from.objects_;
    auto it = std::find_if(v.begin(), v.end(), [o](auto& p) { return p.get() == o; });
    if (it != v.end()) {
      to.objects_.push_back(std::move(*it));
      v.erase(it);
    }
    o->persistent_ = persistent;
  }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->persistent_) return;
  if (obj->parent_) obj->setParent(nullptr, true);
  moveOwnership(obj, true);
  scene_->removeRoot(obj);
  persistentRoots_.push_back(obj);
}

void Engine::forgetObject(GameObject* obj) {
  if (pointer_.target == obj) pointer_.target = nullptr;
  focus_.forget(obj);
}

void Engine::dropComponent(GameObject* obj, Component* c) {
  if (!c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->owner == c) {
      if (it->handle) it->handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first == c || it->second == c)
      it = touching_.erase(it);
    else
      ++it;
  }
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c),
                      pendingStart_.end());
  unregisterComponent(c);
  auto& v = obj->components_;
  v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
}

void Engine::destroyNow(GameObject* obj) {
  while (!obj->children_.empty()) destroyNow(obj->children_.back());
  while (!obj->components_.empty()) dropComponent(obj, obj->components_.back().get());
  tweens_.forget(obj);
  forgetObject(obj);
  if (obj->parent_) {
    auto& sib = obj->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
  }
  Scene* owner = obj->persistent_ ? persistent_.get() : scene_.get();
  if (obj->persistent_)
    persistentRoots_.erase(std::remove(persistentRoots_.begin(), persistentRoots_.end(), obj),
                           persistentRoots_.end());
  owner->removeRoot(obj);
  auto& v = owner->objects_;
  auto it = std::find_if(v.begin(), v.end(), [obj](auto& p) { return p.get() == obj; });
  if (it != v.end()) v.erase(it);
}

GameObject* Find(const std::string& name) { return Engine::current().Find(name); }
void Destroy(GameObject* obj) {
  if (obj) obj->engine().Destroy(obj);
}

}  // namespace eng

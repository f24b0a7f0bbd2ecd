#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

GameObject* Scene::create(const std::string& name, GameObject* parent, Vec3 localPos) {
  // A child of an object kept across loads is kept with it.
  if (parent && parent->persistent_) return engine_.create(name, parent, localPos);
  auto* obj = adopt(std::make_unique<GameObject>(engine_, name));
  if (parent) {
    obj->layer_ = parent->layer_;
    obj->setParent(parent, false);
  }
  obj->setLocalPosition(localPos);
  return obj;
}

GameObject* Scene::adopt(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  engine_.registerObject(raw);
  objects_.push_back(std::move(obj));
  roots_.push_back(raw);
  return raw;
}

void Scene::removeRoot(GameObject* obj) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
}

void Scene::addRoot(GameObject* obj) {
  if (std::find(roots_.begin(), roots_.end(), obj) == roots_.end()) roots_.push_back(obj);
}

}  // namespace eng

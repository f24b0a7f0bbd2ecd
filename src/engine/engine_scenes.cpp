// The build list and loading: a load asked for during a frame replaces the scene after it.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"

namespace eng {

void Engine::addScene(std::string name, SceneBuilder build) {
  buildList_.push_back({std::move(name), std::move(build)});
}

int Engine::sceneIndex(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::LoadScene(const std::string& name) {
  int i = sceneIndex(name);
  if (i < 0) {
    log_.error("Scene '" + name + "' couldn't be loaded: it is not in the build list");
    return;
  }
  pendingLoad_ = i;
}

void Engine::LoadScene(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    log_.error("Scene with build index " + std::to_string(index) +
               " couldn't be loaded: it is not in the build list");
    return;
  }
  pendingLoad_ = index;
}

bool Engine::loadSceneNow(const std::string& name) { return loadSceneNow(sceneIndex(name)); }

bool Engine::loadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    log_.error("Scene with build index " + std::to_string(index) +
               " couldn't be loaded: it is not in the build list");
    return false;
  }
  pendingLoad_ = index;
  applyPendingLoad();
  return true;
}

std::string Engine::sceneName() const { return scene_ ? scene_->name() : std::string(); }

void Engine::unloadScene() {
  if (!scene_) return;
  std::vector<Component*> comps;
  for (auto& o : scene_->objects_) {
    o->destroyed_ = true;
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  for (auto* c : comps)
    if (!c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  std::set<const Component*> gone(comps.begin(), comps.end());
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (gone.count(it->owner)) {
      if (it->handle) it->handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& o : scene_->objects_) tweens_.forget(o.get());
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (gone.count(it->first) || gone.count(it->second))
      it = touching_.erase(it);
    else
      ++it;
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [&](Component* c) { return gone.count(c) > 0; }),
                      pendingStart_.end());
  std::erase_if(updaters_, [&](Component* c) { return gone.count(c) > 0; });
  std::erase_if(labels_, [&](TextLabel* t) { return gone.count(t) > 0; });
  std::erase_if(colliders_, [&](const ColliderEntry& e) { return gone.count(e.collider) > 0; });
  pendingRemoval_.erase(std::remove_if(pendingRemoval_.begin(), pendingRemoval_.end(),
                                       [&](auto& p) { return gone.count(p.second) > 0; }),
                        pendingRemoval_.end());
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [](GameObject* o) { return !o->persistent_; }),
                        pendingDestroy_.end());
  if (pointer_.target && !pointer_.target->persistent_) pointer_.target = nullptr;
  // Children of persistent objects never live in the scene, so the scene goes whole.
  scene_.reset();
}

void Engine::applyPendingLoad() {
  if (!pendingLoad_) return;
  int index = *pendingLoad_;
  pendingLoad_.reset();
  unloadScene();
  focus_.sceneLoaded();
  scene_ = std::make_unique<Scene>(*this, buildList_[index].name, index);
  ++sceneLoads_;
  camera_.setAspect(2.0f / 3.0f);
  buildList_[index].build(*scene_);
  checkReferences(*scene_);
  if (onSceneLoaded) onSceneLoaded(*scene_);
}

namespace {
std::string className(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? plain.get() : mangled;
}
}  // namespace

void Engine::checkReferences(const Scene& scene) {
  for (auto& o : scene.objects_)
    for (auto& c : o->components_) {
      References refs;
      c->declareReferences(refs);
      for (auto& field : refs.missing())
        log_.error("Scene \"" + scene.name() + "\": " + className(*c) + " on \"" + o->name() +
                   "\" has no " + field + " set by its builder");
    }
}

}  // namespace eng

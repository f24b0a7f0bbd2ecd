/*
 * Runs a world of game objects, with step() driving starts, input, updates, routines, tweens,
 * contacts, removals and scene loads in a fixed order. Objects are owned by one of two scenes: the
 * current one, which a load replaces whole, and a second one for objects kept across loads.
 * Destroy and LoadScene only mark or queue work, which the last passes of the frame carry out. The
 * lists of updaters, colliders, routines, contacts and pending work hold raw pointers, so a
 * component or object has to leave them before it is freed.
 */
#include "engine/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "engine/font_metrics.h"
#include "engine/random.h"
#include "engine/references.h"

namespace eng {

namespace {
// Engines nest: each one remembers the engine before it in previous_ and puts it back when it
// ends, so they should end in the reverse order of their making.
Engine* g_current = nullptr;
// Slack for comparing due times with a sum of frame times. Ten steps of 0.1 add up to
// 0.9999999999999999, and without the slack a call due at 1.0 would wait one more frame.
constexpr double kTimeEpsilon = 1e-9;
// At this length each new event pushes out the oldest, so the list stays bounded when nothing
// calls takeSounds().
constexpr size_t kMaxPendingSounds = 10000;
// Rounds of a start or removal pass before the rest waits for the next frame.
constexpr int kPassRounds = 64;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = g_current;
  g_current = this;
  settings_ = std::make_unique<Settings>(config_.dataDir, log_);
  catalog_ = std::make_unique<Catalog>(config_.assetsDir / "lang", log_);
  // Needs the settings made above, since the stored "lang" takes part in the choice. It calls the
  // catalog directly because Engine::setLanguage would also store the language, and one given for
  // this run only should not replace the stored choice.
  catalog_->setLanguage(chooseLanguage(config_.language, settings_->GetString("lang"),
                                       config_.preferredLocales, log_));
  unsigned long long seed = config_.seed;
  if (seed == 0)
    seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
  rng_.seed(seed);
  // An empty scene with an index that no build entry has, so create() has somewhere to put objects
  // before the first load.
  scene_ = std::make_unique<Scene>(*this, "", -1);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  unloadScene();
  // Objects kept across loads go last, as they would when the program ends.
  std::vector<Component*> comps;
  // Components are gathered before any OnDestroy runs, because a handler that adds an object or
  // component could invalidate these loops.
  for (auto& o : persistent_->objects_)
    for (auto& c : o->components_) comps.push_back(c.get());
  for (auto* c : comps)
    if (!c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  // A suspended coroutine is freed only by destroy(). This happens while the kept owners still
  // exist, as locals in the coroutine may refer to them when they are destructed.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  tweens_.clear();
  persistent_.reset();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine: make an eng::Engine first");
  return *g_current;
}
bool Engine::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

void Engine::addScene(std::string name, SceneBuilder build) {
  buildList_.push_back({std::move(name), std::move(build)});
}

// With duplicate names the first one added wins. The -1 for an unknown name goes through
// loadSceneNow(name) into the range check of the index form, which logs it and returns false.
int Engine::sceneIndex(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::LoadScene(const std::string& name) {
  int i = sceneIndex(name);
  // A failed request leaves an earlier valid one in place: after LoadScene("A") and then an
  // unknown name, "A" still loads.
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

// Takes the same path as a queued load and replaces any request already waiting. The old scene's
// objects are freed before this returns, so a component of that scene must use LoadScene instead.
// Start of the new components waits for the next step().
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
    // All objects are marked before the first OnDestroy, so handlers can't get them from Find, and
    // a Destroy call on one of them returns at once.
    o->destroyed_ = true;
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  for (auto* c : comps)
    if (!c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  // These components may still be listed as routine owners, contacts, starts, updaters, colliders
  // or removals. Every such entry is purged below, before scene_.reset() frees the components.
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
  std::erase_if(colliders_, [&](const ColliderEntry& e) { return gone.count(e.collider) > 0; });
  pendingRemoval_.erase(std::remove_if(pendingRemoval_.begin(), pendingRemoval_.end(),
                                       [&](auto& p) { return gone.count(p.second) > 0; }),
                        pendingRemoval_.end());
  // Kept objects stay queued for the next flushRemovals. The test reads each object, so it has to
  // come before the scene is freed.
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
  // Cleared before the unload and the build, so a LoadScene called by an OnDestroy or by the
  // builder counts as a new request and is taken at the next step.
  pendingLoad_.reset();
  unloadScene();
  scene_ = std::make_unique<Scene>(*this, buildList_[index].name, index);
  ++sceneLoads_;
  // Set before the builder runs, so a builder that wants another aspect keeps its own.
  camera_.setAspect(2.0f / 3.0f);
  buildList_[index].build(*scene_);
  // Comes after the builder because fields may be set at any point after a component is attached.
  // A missing one is only logged, and the scene runs on.
  checkReferences(*scene_);
  if (onSceneLoaded) onSceneLoaded(*scene_);
  changedInStep_ = true;
  signatureKnown_ = false;
}

namespace {
std::string className(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free. The result is copied into the
  // returned string before the buffer goes, and a failed demangling falls back to the raw type
  // name.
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

// ---------------------------------------------------------------- objects

void Engine::registerObject(GameObject* obj) { obj->serial_ = ++serials_; }

void Engine::registerComponent(Component* c) {
  if (c->hasUpdate_) updaters_.push_back(c);
  // The kind is recorded once here so that runContacts can pick the right static_cast each frame
  // without asking the component again.
  if (auto* a = c->asCollider2D())
    colliders_.push_back({a, false});
  else if (auto* b = c->asCollider3D())
    colliders_.push_back({b, true});
}

void Engine::unregisterComponent(const Component* c) {
  std::erase(updaters_, c);
  std::erase_if(colliders_, [c](const ColliderEntry& e) { return e.collider == c; });
}

GameObject* Engine::create(const std::string& name, GameObject* parent, Vec3 localPos) {
  // A child of a kept object must be owned by the kept scene too. In the current scene it would be
  // freed at the next load while its parent's children_ still pointed to it.
  if (parent && parent->persistent_) {
    auto* obj = persistent_->adopt(std::make_unique<GameObject>(*this, name));
    // The object is reached through its parent's children_, so it must not be listed as a root as
    // well.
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

template <class F>
void Engine::forEachObject(F&& f) const {
  // An explicit stack gives a depth-first walk, and pushing in reverse keeps the listed order:
  // roots A and D, with B and C under A, are visited as A, B, C, D. A callback returning false
  // ends the whole walk, kept objects included. Callbacks must not free objects, as the stack
  // holds raw pointers.
  std::vector<GameObject*> stack;
  auto walk = [&](const std::vector<GameObject*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!f(o)) {
        stack.clear();
        return false;
      }
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return true;
  };
  if (scene_ && !walk(scene_->roots_)) return;
  walk(persistentRoots_);
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject* o) {
    // An object given to Destroy lives on until flushRemovals and may still be active, so
    // destroyed_ has to be tested separately to hide it at once.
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

// Objects marked as destroyed but not yet removed are in the list too.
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
    // Copies go into the current scene even when the original is a kept object.
    GameObject* o = scene_->create(src->name_, parent);
    o->layer_ = src->layer_;
    // The root is switched on whatever the original's flag, so an inactive object can serve as a
    // template. Children keep their own flags.
    o->active_ = parent ? src->active_ : true;
    // Layer and transform are set before the components, since attaching runs Awake. Awake
    // therefore sees the original's local place; the requested position and rotation are applied
    // only after the whole tree is copied.
    o->localPos_ = src->localPos_;
    o->localRot_ = src->localRot_;
    o->localScale_ = src->localScale_;
    for (auto& c : src->components_) {
      if (c->removed_) continue;
      // A component whose clone() gives null is left out of the copy.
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

// Marks the whole subtree at once, so searches, updates, routines, input and contacts skip it for
// the rest of the frame. Only the top object is queued, because destroyNow takes the children with
// it. A second call on a marked object does nothing.
void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroyed_ = true;
    for (auto* c : o->children_) mark(c);
  };
  mark(obj);
  pendingDestroy_.push_back(obj);
}

// Moves the owning pointers of obj and its descendants, not the objects themselves, so raw
// pointers to them stay valid. The lists of roots are left to the caller.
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
  // A parent left in the scene would be freed at the next load, so the object is made a root
  // first.
  if (obj->parent_) obj->setParent(nullptr, true);
  moveOwnership(obj, true);
  scene_->removeRoot(obj);
  persistentRoots_.push_back(obj);
}

void Engine::forgetObject(GameObject* obj) {
  if (pointer_.target == obj) pointer_.target = nullptr;
}

// OnDestroy runs first, while the component is still attached and listed; the erase from
// components_ comes last because it frees the component. Since this erases from lists that the
// update and routine passes walk by index, it belongs in the removal pass.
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

// Children go before their parent, the last one first. Each recursive call takes itself out of its
// parent's children_ and each dropComponent shortens components_, which is what lets both loops
// end.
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
  // This frees obj, so nothing may use the pointer afterwards.
  if (it != v.end()) v.erase(it);
}

// ---------------------------------------------------------------- frame

void Engine::step(double dt) {
  // A negative step counts as zero, so time_ never runs backwards.
  if (dt < 0) dt = 0;
  inStep_ = true;
  dt_ = dt;
  time_ += dt;
  ++frame_;
  // A back key shows for exactly one step, and several presses between two steps count as one.
  backReleased_ = backQueued_;
  backQueued_ = false;
  if (backReleased_) lastInput_ = time_;
  // Starts come before input and updates because both pass over components that have not started.
  runStarts();
  dispatchInput();
  runUpdates();
  runRoutines();
  tweens_.step(dt);
  runContacts();
  // Removals come before the load, so a LoadScene called from an OnDestroy here still takes effect
  // in this step.
  flushRemovals();
  applyPendingLoad();
  runStarts();  // a new scene's components start before it is first drawn
  noteFrameEnd();
  inStep_ = false;
}

void Engine::runStarts() {
  // Starts may attach more components; those start in the same pass, up to a limit of rounds
  // so that a Start that always attaches another cannot hang the frame.
  for (int round = 0; !pendingStart_.empty(); ++round) {
    if (round == kPassRounds) {
      log_.error("Start pass stopped after " + std::to_string(kPassRounds) +
                 " rounds: starts keep attaching components; " +
                 std::to_string(pendingStart_.size()) + " wait for the next frame");
      break;
    }
    std::vector<Component*> batch;
    std::vector<Component*> deferred;
    // Swapped out so that a Start attaching components adds to a fresh list and not to the one
    // being walked.
    batch.swap(pendingStart_);
    // Components deferred earlier can stand behind newer ones in the list; sorting puts the batch
    // back in serial order.
    std::sort(batch.begin(), batch.end(),
              [](Component* a, Component* b) { return a->serial_ < b->serial_; });
    for (auto* c : batch) {
      // A component whose object is already destroyed goes with it, unstarted.
      if (c->removed_ || c->destroyed_ || c->started_ || c->object_->destroyed_) continue;
      if (!c->object_->activeInHierarchy()) {
        deferred.push_back(c);  // starts when its object is first shown
        continue;
      }
      c->started_ = true;
      c->Start();
    }
    if (pendingStart_.empty()) {
      pendingStart_ = std::move(deferred);
      break;
    }
    pendingStart_.insert(pendingStart_.end(), deferred.begin(), deferred.end());
    // When only inactive components are left, another round would start nothing, so they wait for
    // a later pass.
    if (std::all_of(pendingStart_.begin(), pendingStart_.end(),
                    [](Component* c) { return !c->object_->activeInHierarchy(); }))
      break;
  }
}

void Engine::runUpdates() {
  // Components attached during the pass start next frame, so the pass ends where it began.
  const size_t n = updaters_.size();
  for (bool persistentGroup : {false, true})
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
      Component* c = updaters_[i];
      GameObject* o = c->object_;
      if (o->persistent_ != persistentGroup || o->destroyed_ || !o->activeInHierarchy()) continue;
      // A component attached by an input handler this frame is already listed but has not started,
      // so its first Update comes next frame.
      if (c->started_ && !c->removed_ && !c->destroyed_) c->Update();
    }
}

// Takes over the coroutine and runs it up to its first wait. Inside another routine the clock is
// that routine's due time, not the frame's time, so chained waits don't pick up frame delays. The
// old clock is saved because routines can start each other in a nest.
void Engine::startRoutine(Component* owner, Routine r) {
  auto h = r.release();
  if (!h) return;
  double clock = inRoutineStep_ ? routineClock_ : time_;
  h.promise().clock = clock;
  double savedClock = routineClock_;
  bool savedIn = inRoutineStep_;
  routineClock_ = clock;
  inRoutineStep_ = true;
  h.resume();  // runs to its first wait at once
  routineClock_ = savedClock;
  inRoutineStep_ = savedIn;
  // A routine that never waits is finished already and is not listed at all.
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back({owner, h, {}, h.promise().resumeAt, frame_});
}

void Engine::invoke(Component* owner, std::function<void()> fn, double seconds) {
  // A call due at 1.00 may run in a frame at 1.016; if it invokes another after 0.5 s, that one is
  // due at 1.50, not 1.516. Negative delays count as zero, and even a zero delay waits for a later
  // frame because lastFrame is set to the current one.
  double clock = inRoutineStep_ ? routineClock_ : time_;
  routines_.push_back({owner, {}, std::move(fn), clock + (seconds > 0 ? seconds : 0), frame_});
}

void Engine::runRoutines() {
  // Entries added during the pass land behind the first n and are not visited until the next
  // frame.
  const size_t n = routines_.size();
  std::vector<bool> finished(n, false);
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.owner->removed_ || r.owner->destroyed_ || r.owner->object_->destroyed_) continue;
    // Each entry runs at most once per frame, even if its new due time has already passed.
    if (r.lastFrame == frame_ || r.due > time_ + kTimeEpsilon) continue;
    r.lastFrame = frame_;
    double due = r.due;
    inRoutineStep_ = true;
    routineClock_ = due;
    if (r.handle) {
      auto h = r.handle;
      h.promise().clock = due;
      h.resume();
      // `r` may have moved if the routine started others; look it up again by index.
      RoutineEntry& again = routines_[i];
      if (h.done())
        finished[i] = true;
      else
        again.due = h.promise().resumeAt;
    } else {
      // Moved out of the entry so that the function stays alive while it runs, even if it changes
      // routines_.
      auto fn = std::move(r.call);
      finished[i] = true;
      fn();
    }
    inRoutineStep_ = false;
  }
  // Finished entries are erased only now, since finished[] matches routines_ by index, and from
  // the back so that the lower indexes stay right.
  for (size_t i = n; i-- > 0;) {
    if (!finished[i]) continue;
    if (routines_[i].handle) routines_[i].handle.destroy();
    routines_.erase(routines_.begin() + static_cast<long>(i));
  }
}

// An owner with several routines or delayed calls appears once for each.
std::vector<const Component*> Engine::routineOwners() const {
  std::vector<const Component*> out;
  for (auto& r : routines_) out.push_back(r.owner);
  return out;
}

void Engine::runContacts() {
  std::vector<Collider2D*> c2;
  std::vector<Collider3D*> c3;
  // The colliders in play are copied out first, so a handler that attaches or removes colliders
  // doesn't disturb this loop.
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
    // The comparison is strict, so boxes that only share an edge don't touch: x from 0 to 1
    // against 1 to 2 fails at 1 < 1. The 3D colliders get the same flat test in x and y.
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
        // The pair is ordered by address so that it has one key whichever collider comes first;
        // the list order can change when an object becomes a kept one.
        auto key = a < b ? std::make_pair<const Collider*, const Collider*>(a, b)
                         : std::make_pair<const Collider*, const Collider*>(b, a);
        now.insert(key);
        if (!touching_.count(key)) notify(a, b);
      }
  };
  auto tell = [](GameObject& obj, auto fn) {
    // The count is fixed beforehand, so components attached by a handler are not told of this
    // contact, and the second bound covers a list that has shrunk.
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
  // Replacing the whole set drops pairs that have parted or were switched off, so they are
  // reported again when they next meet.
  touching_ = std::move(now);
}

void Engine::flushRemovals() {
  // OnDestroy may mark more for removal; those go in the same pass, up to a limit of rounds.
  for (int round = 0; !pendingRemoval_.empty() || !pendingDestroy_.empty(); ++round) {
    if (round == kPassRounds) {
      log_.error("Removal pass stopped after " + std::to_string(kPassRounds) +
                 " rounds: removals keep marking more; the rest wait for the next frame");
      break;
    }
    // Both queues are swapped out before use, so whatever an OnDestroy adds goes into a fresh list
    // for the next round.
    auto removals = std::exchange(pendingRemoval_, {});
    for (auto& [obj, c] : removals) {
      if (obj->destroyed_) continue;  // goes with its object below
      dropComponent(obj, c);
    }
    auto destroys = std::exchange(pendingDestroy_, {});
    for (auto* obj : destroys) {
      // A child whose parent is also going is destroyed with it.
      bool ancestorGoing = false;
      // Destroy(child) followed by Destroy(parent) queues both. Destroying both separately would
      // use the child twice, so the child is left to destroyNow(parent).
      for (GameObject* p = obj->parent_; p; p = p->parent_)
        if (std::find(destroys.begin(), destroys.end(), p) != destroys.end()) ancestorGoing = true;
      if (!ancestorGoing) destroyNow(obj);
    }
  }
}

// ---------------------------------------------------------------- input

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
  // A size that isn't positive on both axes means the sprite's size is used; without a sprite
  // nothing is hit.
  if (size.x <= 0 || size.y <= 0) {
    auto* s = o.GetComponent<SpriteRenderer>();
    if (!s) return false;
    size = s->size;
  }
  // Testing in the object's own space takes its rotation and scale into account. The area is
  // centred on the origin with its edges included: a size of 2 by 1 covers x from -1 to 1 and y
  // from -0.5 to 0.5.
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
        // A blocker takes the press from whatever lies beneath it, without making its object a
        // button.
        if (areaContains(*o, pb->size, w)) hit = true;
      } else if (auto* col = dynamic_cast<Collider*>(c.get())) {
        if (col->enabled() && col->contains(w)) hit = true;
      }
    }
    if (!hit) return true;
    // Compared left to right: layer, then draw order, then walk position. Layer 1 with order 0
    // beats layer 0 with order 5, and on a full tie the object visited later wins.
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
  // Events fed in by a handler during this pass wait for the next step.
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
        // The pointer isn't marked as held here, so the matching release is ignored too.
        if (!camera_.inViewport(ev.screen)) break;  // a press on the letter-box does nothing
        pointer_.held = true;
        bool isButton = false;
        pointer_.target = pick(
            {camera_.ScreenToWorld(ev.screen).x, camera_.ScreenToWorld(ev.screen).y}, isButton);
        pointer_.targetIsButton = isButton;
        if (isButton) {
          // Buttons don't get the OnPointerDown, OnDrag, OnPointerUp and OnPointerClick calls;
          // they act only on release.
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
              // A press that slides off the button before the release does nothing.
              if (t->activeInHierarchy() && areaContains(*t, b->size, w)) {
                // The handler may replace itself, so it is copied before it runs.
                auto fn = b->interactable ? b->onClick : b->onClickWhileOff;
                if (fn) fn();
              }
            }
          } else {
            auto pe = pointerEvent();
            tellTarget([&](Component* c) { c->OnPointerUp(pe); });
            // A click needs the release to be over an enabled collider of the object that was
            // pressed; OnPointerUp comes in either case.
            bool over = false;
            for (auto& c : t->components_)
              if (auto* col = dynamic_cast<Collider*>(c.get()))
                if (!c->removed_ && col->enabled() && col->contains(w)) over = true;
            if (over) tellTarget([&](Component* c) { c->OnPointerClick(pe); });
          }
        }
        pointer_.target = nullptr;
        break;
      }
    }
  }
  // Runs once per step after all events, so several moves in a frame give one OnDrag with the last
  // position. It also comes in the frame of the press and while the pointer rests.
  if (pointer_.held && pointer_.target && !pointer_.targetIsButton) {
    auto pe = pointerEvent();
    tellTarget([&](Component* c) { c->OnDrag(pe); });
  }
}

// ---------------------------------------------------------------- misc

int Engine::randomInt(int lo, int hiExclusive) {
  // An empty range gives lo without drawing a number. Otherwise the upper end is made inclusive:
  // randomInt(0, 3) asks for 0 to 2.
  if (hiExclusive <= lo) return lo;
  return static_cast<int>(uniformInt(rng_, lo, hiExclusive - 1));
}

float Engine::randomFloat(float lo, float hi) {
  if (hi <= lo) return lo;
  return uniformFloat(rng_, lo, std::nextafter(hi, hi + 1));
}

void Engine::audioStart(AudioSource& src) {
  if (src.clip.empty()) return;
  // Without a sink the source still counts as playing and the event is still recorded.
  if (sink_) sink_->start(src);
  src.playing_ = true;
  soundStarted_ = true;
  if (sounds_.size() >= kMaxPendingSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back({true, src.clip, src.voice});
}

void Engine::setVolumeOf(SoundKind kind, float volume) {
  float& v = kindVolume_[static_cast<int>(kind)];
  // Clamped to the range 0 to 1, so 1.4 becomes 1, and stored even when no sink is set.
  v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (!sink_) return;
  forEachObject([&](GameObject* o) {
    for (auto& c : o->components())
      if (auto* src = dynamic_cast<AudioSource*>(c.get());
          src && src->playing_ && src->kind == kind)
        sink_->volumeChanged(*src);
    return true;
  });
}

void Engine::linkOpened(const std::string& url) {
  // Neither list grows without end where no one takes it (the headless runs).
  for (auto* list : {&urls_, &linksReport_}) {
    if (list->size() >= 100) list->erase(list->begin());
    list->push_back(url);
  }
}

void Engine::OpenURL(std::string url, std::function<void(bool opened)> done) {
  if (!linkGate) {
    linkOpened(url);
    if (done) done(true);
    return;
  }
  // The gate may answer much later, so the callback holds its own copies of the link and of done.
  // It also holds this, so the engine must still exist when it is called.
  linkGate(url, [this, url, done = std::move(done)](bool pass) {
    if (pass) linkOpened(url);
    if (done) done(pass);
  });
}

void Engine::audioStop(AudioSource& src) {
  if (!src.playing_) return;
  src.playing_ = false;
  // A clip that ended by itself gets no stop event. Without a sink there is no way to tell, so the
  // stop is recorded.
  if (sink_ && !sink_->sounding(src)) return;  // it had already finished
  if (sink_) sink_->stop(src);
  if (sounds_.size() >= kMaxPendingSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back({false, src.clip, src.voice});
}

void Engine::audioVolume(AudioSource& src) {
  if (src.playing_ && sink_) sink_->volumeChanged(src);
}

// The component becomes the routine's owner, so the routine ends when the component is removed.
void Component::StartCoroutine(Routine routine) {
  object_->engine().startRoutine(this, std::move(routine));
}
void Component::Invoke(std::function<void()> fn, double seconds) {
  object_->engine().invoke(this, std::move(fn), seconds);
}

GameObject* Find(const std::string& name) { return Engine::current().Find(name); }
void Destroy(GameObject* obj) {
  // Uses the object's own engine and not the current one, which may differ when engines nest.
  if (obj) obj->engine().Destroy(obj);
}
Settings& Prefs() { return Engine::current().settings(); }
void Debug(const std::string& line) { Engine::current().log().debug(line); }
void Error(const std::string& line) { Engine::current().log().error(line); }
std::string ActiveSceneName() { return Engine::current().sceneName(); }
std::string Tr(const std::string& id) { return Engine::current().catalog().text(id); }
std::string Tr(const std::string& id, const TextArgs& args) {
  return Engine::current().catalog().text(id, args);
}

const FontMetrics* Engine::fonts() const {
  if (!fontsRead_) {
    // Set before the load, so a failed read leaves null and is not tried again on every call.
    fontsRead_ = true;
    fonts_ = FontMetrics::load(config_.assetsDir / "fonts", const_cast<Log&>(log_));
  }
  return fonts_.get();
}

void Engine::setLanguage(const std::string& code) {
  catalog_->setLanguage(code);
  // Stored only if the catalog now reports this code as its language, so a code it did not take
  // never replaces the stored one.
  if (catalog_->language() == code) settings_->SetString("lang", code);
}

void TextLabel::setMessage(const std::string& id, TextArgs args) {
  messageId = id;
  messageArgs = std::move(args);
  // Reads messageArgs because args has been moved from. An empty id clears the text without asking
  // the catalog.
  text = id.empty() ? std::string() : gameObject().engine().catalog().text(messageId, messageArgs);
}

}  // namespace eng

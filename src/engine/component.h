#pragma once
// Base of every component. The engine calls the virtual steps; each says when.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math.h"
#include "engine/routine.h"

namespace eng {

class GameObject;
class Collider2D;
class Collider3D;
class Engine;
class References;

// Which box collider a component needs on its object. Attaching such a component to an
// object without one attaches a new box collider along with it.
enum class RequiredCollider { None, Box2D, Box3D };

struct PointerEvent {
  Vec2 screen;  // pixels, origin bottom-left, y up
  Vec3 world;   // at depth 0
};

class Component {
 public:
  virtual ~Component() = default;

  // At once when the component is attached (AddComponent, or the copy Instantiate makes),
  // shown or not, so before the scene builder or the caller goes on to set its fields, and
  // always before Start. Once per component.
  virtual void Awake() {}
  // Just before the first frame step after the component was attached (at scene start for
  // components the scene builder attached). Never called for a component already removed.
  virtual void Start() {}
  // Once a frame, after pointer steps, while the object is active in the hierarchy.
  virtual void Update() {}
  // A press on this object's collider (the top-most hit under the pointer).
  virtual void OnPointerDown(const PointerEvent&) {}
  // Every frame while the pointer that pressed this object stays down, moved or not.
  virtual void OnDrag(const PointerEvent&) {}
  // The release of that pointer, wherever it is.
  virtual void OnPointerUp(const PointerEvent&) {}
  // The release of that pointer while it is still over this object's collider.
  virtual void OnPointerClick(const PointerEvent&) {}
  // First frame in which this object's collider and another of the same kind overlap.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerEnter3D(Collider3D& /*other*/) {}
  // When the component goes (removed, or its object destroyed, or its scene unloaded).
  virtual void OnDestroy() {}
  // Names the fields that its scene builder must set; checked once the builder has run.
  virtual void declareReferences(References&) const {}

  // Cheap type test for the contact step, which looks at every component every frame.
  virtual Collider2D* asCollider2D() { return nullptr; }
  virtual Collider3D* asCollider3D() { return nullptr; }

  // A copy for Instantiate; components that cannot be copied return null and are skipped.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  GameObject& gameObject() const { return *object_; }
  bool removed() const { return removed_; }
  bool started() const { return started_; }

  // Timed routines owned by this component; they end when it goes.
  void StartCoroutine(Routine routine);
  // Calls fn after `seconds` of game time, unless this component goes first.
  void Invoke(std::function<void()> fn, double seconds);

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  bool removed_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  unsigned long long serial_ = 0;  // attach order, for stable start order
  // Whether the component's class overrides Update; the engine calls only those each frame.
  // Copies made for Instantiate keep it with the rest of the component.
  bool hasUpdate_ = true;
};

// Whether T (or a base between it and Component) overrides Update. An override the engine
// cannot see (a private one) counts as one, so it is never skipped.
template <class T>
constexpr bool overridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}

// Gives a component a copying clone() for Instantiate.
template <class T, class Base = Component>
class Copyable : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace eng

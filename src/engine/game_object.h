#pragma once
// A named node of a scene: transform, parent and children, active flag, components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Engine;
class Scene;

// Two drawing and picking layers: the screen overlay (buttons, panels, texts) is always above
// the world (machines, cards, notes), whatever the sorting orders inside each.
enum class Layer { World = 0, UI = 1 };

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Active flag: show and hide act on the object and its children.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  Layer layer() const { return layer_; }
  // Sets the layer of this object and all its children.
  void setLayer(Layer l);

  // Transform. position and rotation are world values; local ones are relative to the parent.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  float localRotationZ() const { return localRot_; }
  void setLocalRotationZ(float deg) { localRot_ = deg; }
  // World rotation about z, in degrees in [0, 360).
  float rotationZ() const;
  void setRotationZ(float worldDeg);
  void rotate(float deg) { localRot_ += deg; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 lossyScale() const;
  Affine worldMatrix() const;
  Affine localMatrix() const { return Affine::trs(localPos_, localRot_, localScale_); }
  // The object's local x axis in world coordinates (normalised).
  Vec3 right() const;

  GameObject* parent() const { return parent_; }
  // Re-parents; keepWorld keeps the world position (and scale/rotation where possible).
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Direct or deeper child with that name (active or not).
  GameObject* findChild(const std::string& name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (requires { T::kRequires; }) ensureCollider(T::kRequires);
    c->hasUpdate_ = overridesUpdate<T>();
    attach(std::move(c));
    return raw;
  }
  // First component of type T not marked for removal, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Marks the component for removal at the end of the frame; GetComponent skips it at once.
  void RemoveComponent(Component* c);
  template <class T>
  void RemoveComponent() {
    if (auto* c = GetComponent<T>()) RemoveComponent(c);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return destroyed_; }
  Engine& engine() const { return engine_; }
  unsigned long long serial() const { return serial_; }

 private:
  friend class Engine;
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void ensureCollider(RequiredCollider kind);
  void onHierarchyActivation(bool nowActive);

  Engine& engine_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  Layer layer_ = Layer::World;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  unsigned long long serial_ = 0;
};

// Shows or hides an object. Controllers use it on the references their scenes must set, so
// the object is always there: a scene that lacks one fails its reference check first.
inline void show(GameObject* o, bool on) { o->SetActive(on); }

}  // namespace eng

#pragma once
// A scene: the objects of one screen. Scenes are made by builders registered in the build list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Engine;
class GameObject;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // A new root object (or a child of `parent`) in this scene.
  GameObject* create(const std::string& name, GameObject* parent = nullptr, Vec3 localPos = {});
  // Roots in creation order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* adopt(std::unique_ptr<GameObject> obj);
  void removeRoot(GameObject* obj);
  void addRoot(GameObject* obj);
  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

struct BuildEntry {
  std::string name;
  SceneBuilder build;
};

}  // namespace eng

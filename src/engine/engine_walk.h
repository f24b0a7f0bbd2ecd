#pragma once
// The walk over every object, scene first, depth first, that lookups, picking and the sound
// volumes share. Private to the engine's own files.
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

template <class F>
void Engine::forEachObject(F&& f) const {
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

}  // namespace eng

#pragma once
// The real game's engine with one extra hand-made scene, for the shared components.
#include <functional>
#include <string>

#include "scenes/scene_kit.h"
#include "support/game_test.h"

class GameSceneTest : public mm::test::GameTest {
 protected:
  void start(std::function<void(eng::Scene&)> build, const std::string& name = "Probe") {
    open("Showcase", 7);
    engine().addScene(name, std::move(build));
    driver->loadScene(name);
    drain();
  }
};

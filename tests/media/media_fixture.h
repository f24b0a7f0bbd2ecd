#pragma once
// The real game's engine with one extra hand-made scene, for the shared components.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game.h"
#include "platform/headless/game_driver.h"
#include "scenes/scene_kit.h"

class GameSceneTest : public ::testing::Test {
 protected:
  void start(std::function<void(eng::Scene&)> build, const std::string& name = "Probe") {
    mm::GameDriver::Options o;
    o.game = app::game();
    o.seed = 7;
    o.scene = "Showcase";
    driver = std::make_unique<mm::GameDriver>(o);
    driver->engine().addScene(name, std::move(build));
    driver->loadScene(name);
    driver->takeSounds();
    driver->takeLog();
  }
  eng::Engine& engine() { return driver->engine(); }
  std::unique_ptr<mm::GameDriver> driver;
};

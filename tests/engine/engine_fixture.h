/*
 * Gives each test its own engine with two registered scenes but loads neither. A test sets its
 * builders, calls load(), then steps time itself. The pointer helpers take world points and run
 * one step, so an event is handled before they return.
 */
#pragma once
// An engine with one hand-made scene and a 720x1080 screen, time driven by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{{}, {}, 42});
    engine->camera().setScreen(720, 1080);
    engine->addScene("Test", [this](eng::Scene& s) {
      // Read at load time; calling an unset std::function would throw, so no builder means an
      // empty scene.
      if (build) build(s);
    });
    engine->addScene("Other", [this](eng::Scene& s) {
      if (buildOther) buildOther(s);
    });
  }
  void load() { engine->loadSceneNow("Test"); }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine->step(dt);
  }
  eng::Vec2 screen(eng::Vec3 w) const { return engine->camera().WorldToScreen(w); }
  void press(eng::Vec3 w) {
    engine->pointerDown(screen(w));
    frames(1);
  }
  void moveTo(eng::Vec3 w) {
    engine->pointerMove(screen(w));
    frames(1);
  }
  void release() {
    engine->pointerUp();
    frames(1);
  }

  std::unique_ptr<eng::Engine> engine;
  std::function<void(eng::Scene&)> build, buildOther;
};

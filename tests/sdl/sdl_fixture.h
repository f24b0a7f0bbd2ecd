#pragma once
// Shared set-up for the desktop front end's tests: SDL without a display or a sound card, a
// small engine with one scene built by the test, and the test pictures and sounds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"

namespace sdltest {

inline std::filesystem::path dataDir() {
  return std::filesystem::path(MM_SOURCE_ASSETS).parent_path() / "tests" / "sdl" / "data";
}

// Starts SDL with the dummy drivers before each test and stops it after.
class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  }
  void TearDown() override {
    engine.reset();
    SDL_Quit();
  }
  // An engine whose only scene is built by `build`, on a screen of w x h pixels.
  eng::Engine& makeEngine(std::function<void(eng::Scene&)> build, float w = 720, float h = 1080,
                          std::filesystem::path assets = dataDir()) {
    eng::EngineConfig cfg;
    cfg.assetsDir = std::move(assets);
    cfg.seed = 7;
    engine = std::make_unique<eng::Engine>(cfg);
    engine->camera().setScreen(w, h);
    engine->addScene("test", std::move(build));
    engine->loadSceneNow(0);
    engine->step(0);
    return *engine;
  }
  std::unique_ptr<eng::Engine> engine;
};

// Lines of the engine log that mention `word`.
inline int linesMentioning(eng::Engine& e, const std::string& word) {
  int n = 0;
  for (const auto& l : e.log().all())
    if (l.find(word) != std::string::npos) ++n;
  return n;
}

}  // namespace sdltest

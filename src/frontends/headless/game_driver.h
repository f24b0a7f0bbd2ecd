#pragma once
// Runs the real game without a window: injected clock, scripted pointer and back key.
// Used by the end-to-end tests, the script mode, the soak and the screenshot mode.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_hooks.h"
#include "frontends/headless/assets_folder.h"

namespace mm {

class GameDriver {
 public:
  struct Options {
    eng::GameHooks game;               // what to run (src/app hands it over)
    std::filesystem::path dataDir;     // empty: settings in memory only
    std::filesystem::path assetsDir;   // empty: found next to the program or the sources
    std::optional<std::string> scene;  // first scene; the build list's first if unset
    unsigned long long seed = 1;
    bool newProcess = true;  // reset process-wide game state, as a fresh run
    float screenWidth = 720, screenHeight = 1080;
    std::string language;  // --lang; empty: the stored choice, else the system's
    // The system's preferred locales, most wanted first ("pt-BR", "de_DE.UTF-8"); each front
    // end fills them from its platform.
    std::vector<std::string> preferredLocales;
  };
  explicit GameDriver(Options options);
  // Drives a game that another front end runs (the window): `step` runs one of its frames of
  // `dt` seconds of game time.
  GameDriver(eng::Engine& engine, std::function<void(double dt)> step);
  ~GameDriver();

  eng::Engine& engine() { return *engine_; }
  // Called after every frame the driver runs (a test watching each frame).
  std::function<void()> afterStep;
  static constexpr double kFrame = 1.0 / 60.0;

  void frames(int n, double dt = kFrame);
  // Frames of 1/60 s until `seconds` of game time have passed.
  void wait(double seconds);
  void loadScene(const std::string& name);  // request, then one frame
  std::string sceneName() const { return engine_->sceneName(); }

  // Pointer at an object's world position (the first active object of that name) or a world
  // point. Each returns false when the object is missing.
  bool tap(const std::string& name);
  bool press(const std::string& name);
  void press(eng::Vec3 world);
  bool move(const std::string& name);
  void move(eng::Vec3 world);
  void release();
  void back();
  // A key pressed (and a frame run): the focus moves or acts, Escape is the back key.
  void key(eng::Key k);

  eng::GameObject* find(const std::string& name) const { return engine_->Find(name); }
  eng::GameObject* findAny(const std::string& name) const { return engine_->FindAny(name); }
  std::vector<std::string> takeLog() { return engine_->log().take(); }
  std::vector<eng::SoundEvent> takeSounds() { return engine_->takeSounds(); }
  eng::Vec2 toScreen(eng::Vec3 world) const { return engine_->camera().WorldToScreen(world); }

 private:
  void step(double dt) {
    step_ ? step_(dt) : engine_->step(dt);
    if (afterStep) afterStep();
  }
  std::unique_ptr<eng::Engine> owned_;
  eng::Engine* engine_ = nullptr;
  std::function<void(double)> step_;
};

// The assets folder (see searchAssets), or an empty path when none is found.
std::filesystem::path findAssets(const std::filesystem::path& programDir = {});

}  // namespace mm

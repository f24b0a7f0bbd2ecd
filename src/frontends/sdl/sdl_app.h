#pragma once
// The desktop front end on SDL2: a real window, or a screenshot drawn offscreen.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/game_hooks.h"

namespace mmsdl {

struct AppOptions {
  eng::GameHooks game;            // what to run (src/app hands it over)
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::filesystem::path assetsDir;
  std::optional<std::string> scene;
  unsigned long long seed = 0;
  int windowW = 0, windowH = 0;  // 0: a size that fits the desktop
  bool fullscreen = false;
  bool mute = false;
  bool verbose = false;
  long frames = -1;      // quit after this many frames
  std::string language;  // --lang; empty: the stored choice, else the system's
  // Screenshot mode.
  std::filesystem::path screenshot;
  double after = 0;
  std::filesystem::path script;
};

int runWindow(const AppOptions& o);
// The same window loop on an engine set up by `install` (which registers the build list);
// benchmarks use it with scenes of their own.
int runWindowWith(const AppOptions& o, const std::function<void(eng::Engine&)>& install);
int runScreenshot(const AppOptions& o);

// Draws the engine's current frame with the software renderer at the camera's screen size and
// writes it as PNG (SDL must be started; the window is not needed).
bool drawScreenshot(eng::Engine& engine, const std::filesystem::path& assetsDir,
                    const std::filesystem::path& file);

}  // namespace mmsdl

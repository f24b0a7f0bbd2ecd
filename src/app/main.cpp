// money-machines: the game in a window, or headless for scripts, tests and screenshots.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/game.h"
#include "app/help.h"
#include "platform/headless/game_driver.h"
#include "platform/headless/script_runner.h"
#ifdef MM_HAVE_SDL
#include "platform/sdl/sdl_app.h"
#endif

namespace {

std::filesystem::path programDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::path(argv0).parent_path();
}

int runHeadless(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                const std::string& scene, unsigned long long seed, const std::string& script,
                long frames, const std::string& language) {
  mm::GameDriver::Options o;
  o.game = app::game();
  o.dataDir = dataDir;
  o.assetsDir = assets;
  if (!scene.empty()) o.scene = scene;
  o.seed = seed;
  o.language = language;
  mm::GameDriver driver(o);
  if (!scene.empty() && driver.sceneName() != scene) {
    std::cout << R"({"error": "no scene named ')" << scene << R"('"})" << std::endl;
    return 1;
  }
  if (script.empty()) {
    for (long i = 0; i < (frames < 0 ? 0 : frames) && !driver.engine().quitRequested(); ++i)
      driver.frames(1);
    return 0;
  }
  mm::ScriptRunner runner(driver, std::cout);
  if (script == "-") return runner.run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "money-machines: cannot read script " << script << "\n";
    return 2;
  }
  return runner.run(in);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Money Machines: a pretend cash machine and vending machines for young children"};
  app.set_version_flag("--version", std::string("money-machines ") + MM_VERSION);
  bool headless = false, fullscreen = false, mute = false, verbose = false;
  std::string dataDir, assetsDir, scene, script, screenshot, window, language;
  unsigned long long seed = 0;
  double after = 0;
  long frames = -1;
  app.add_flag("--headless", headless, "Run without a window (scripts, tests)");
  app.add_option("--data-dir", dataDir, "Folder of the stored settings");
  app.add_option(
      "--assets", assetsDir,
      "Folder of the game's pictures, sounds, fonts and settings (default: the installed one)");
  app.add_option("--scene", scene, "First scene to open");
  app.add_option("--seed", seed, "Seed of the random numbers");
  app.add_option("--lang", language,
                 "Language of the texts and voices: en, es, fr, de, pt or it (default: the stored "
                 "choice, else the system's)");
  app.add_option("--script", script, "Script of commands to run (- for standard input)");
  app.add_option("--screenshot", screenshot, "Draw one frame offscreen and write it as PNG");
  app.add_option("--after", after, "Seconds of game time before the screenshot")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--window", window, "Window size, WxH");
  app.add_flag("--fullscreen", fullscreen, "Open full screen");
  app.add_flag("--mute", mute, "Play without sound");
  app.add_option("--frames", frames, "Quit after this many frames");
  app.add_flag("--verbose", verbose, "Echo the game's log to standard error");
  app.footer(app::helpFooter());
  CLI11_PARSE(app, argc, argv);

  std::filesystem::path assets = assetsDir;
  if (assets.empty()) {
    auto search = mm::searchAssets(programDir(argv[0]));
    if (search.found.empty()) {
      std::cerr << search.complaint() << "\n";
      return 2;
    }
    assets = search.found;
  }
  if (headless && screenshot.empty()) {
    if (seed == 0) seed = 1;
    return runHeadless(dataDir, assets, scene, seed, script, frames, language);
  }
#ifdef MM_HAVE_SDL
  mmsdl::AppOptions o;
  o.game = app::game();
  o.dataDir = dataDir;
  o.assetsDir = assets;
  if (!scene.empty()) o.scene = scene;
  o.seed = seed;
  o.language = language;
  o.fullscreen = fullscreen;
  o.mute = mute;
  o.verbose = verbose;
  o.frames = frames;
  o.after = after;
  o.script = script;
  if (!window.empty()) {
    if (std::sscanf(window.c_str(), "%dx%d", &o.windowW, &o.windowH) != 2 || o.windowW < 64 ||
        o.windowH < 64 || o.windowW > 16384 || o.windowH > 16384) {
      std::cerr << "money-machines: --window takes WxH, for example 720x1080\n";
      return 2;
    }
  }
  if (!screenshot.empty()) {
    o.screenshot = screenshot;
    return mmsdl::runScreenshot(o);
  }
  return mmsdl::runWindow(o);
#else
  std::cerr << "money-machines: built without the desktop front end; use --headless\n";
  return 2;
#endif
}

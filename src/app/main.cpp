// money-machines: the game in a window, or headless for scripts, tests and screenshots.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/help.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#ifdef MM_HAVE_SDL
#include "frontends/sdl/sdl_app.h"
#endif

namespace {

// Exit status of a command line the program cannot run as given.
constexpr int kBadCommandLine = 2;
// Game time before a screenshot: every scene has settled long before this.
constexpr double kMostAfter = 3600;

template <class T>
bool wholeNumber(const std::string& s, T& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "WxH" and nothing else.
bool windowSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string::npos && wholeNumber(s.substr(0, x), w) &&
         wholeNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

int badCommandLine(const std::string& why) {
  std::cerr << "money-machines: " << why << "\n";
  return kBadCommandLine;
}

std::filesystem::path programDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::path(argv0).parent_path();
}

// What the headless driver and the window are both told: the game and where it runs.
template <class Options>
void fillRun(Options& o, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
             const std::string& scene, unsigned long long seed, const std::string& language) {
  o.game = app::game();
  o.dataDir = dataDir;
  o.assetsDir = assets;
  if (!scene.empty()) o.scene = scene;
  o.seed = seed;
  o.language = language;
}

int runHeadless(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                const std::string& scene, unsigned long long seed, const std::string& script,
                long frames, const std::string& language) {
  mm::GameDriver::Options o;
  fillRun(o, dataDir, assets, scene, seed, language);
  mm::GameDriver driver(o);
  if (!scene.empty() && driver.sceneName() != scene) {
    std::cout << nlohmann::json{{"error", "no scene named '" + scene + "'"}}.dump(
                     -1, ' ', false, nlohmann::json::error_handler_t::replace)
              << std::endl;
    return kBadCommandLine;
  }
  if (script.empty()) {
    for (long i = 0; i < (frames < 0 ? 0 : frames) && !driver.engine().quitRequested(); ++i)
      driver.frames(1);
    return 0;
  }
  mm::ScriptRunner runner(driver, std::cout);
  return runner.runFile(script, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Money Machines: a pretend cash machine and vending machines for young children"};
  app.set_version_flag("--version", std::string("money-machines ") + MM_VERSION);
  bool headless = false, fullscreen = false, mute = false, verbose = false;
  std::string dataDir, assetsDir, scene, script, screenshot, window, language, seedText;
  unsigned long long seed = 0;
  double after = 0;
  long frames = -1;
  app.add_flag("--headless", headless, "Run without a window (scripts, tests)");
  app.add_option("--data-dir", dataDir, "Folder of the stored settings");
  app.add_option(
      "--assets", assetsDir,
      "Folder of the game's pictures, sounds, fonts and settings (default: the installed one)");
  app.add_option("--scene", scene, "First scene to open");
  app.add_option("--seed", seedText, "Seed of the random numbers (a whole number, 0 or more)");
  app.add_option("--lang", language,
                 "Language of the texts and voices: en, es, fr, de, pt or it (default: the stored "
                 "choice, else the system's)");
  app.add_option("--script", script, "Script of commands to run (- for standard input)");
  app.add_option("--screenshot", screenshot, "Draw one frame offscreen and write it as PNG");
  app.add_option("--after", after, "Seconds of game time before the screenshot")
      ->check(CLI::Validator(
          [](std::string& v) {
            double d = std::strtod(v.c_str(), nullptr);
            return std::isfinite(d) && d >= 0 && d <= kMostAfter
                       ? std::string()
                       : "takes seconds from 0 to " + std::to_string(static_cast<int>(kMostAfter));
          },
          "SECONDS"));
  app.add_option("--window", window, "Window size, WxH");
  app.add_flag("--fullscreen", fullscreen, "Open full screen");
  app.add_flag("--mute", mute, "Play without sound");
  app.add_option("--frames", frames, "Quit after this many frames")
      ->check(CLI::Validator(
          [](std::string& v) {
            long n = 0;
            return wholeNumber(v, n) && n >= 0 ? std::string()
                                               : std::string("takes a number of frames, 0 or more");
          },
          "N"));
  app.add_flag("--verbose", verbose, "Echo the game's log to standard error");
  app.footer(app::helpFooter());
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kBadCommandLine;
  }
  if (!seedText.empty() && !wholeNumber(seedText, seed))
    return badCommandLine("--seed takes a whole number from 0 to 18446744073709551615");
  int windowW = 0, windowH = 0;
  if (!window.empty() && !windowSize(window, windowW, windowH))
    return badCommandLine("--window takes WxH, for example 720x1080");
  // A full disk and a file-size limit are the same to the settings store: a failed write.
  std::signal(SIGXFSZ, SIG_IGN);

  auto search = assetsDir.empty() ? mm::searchAssets(programDir(argv[0]))
                                  : mm::namedAssets(assetsDir, "--assets");
  if (search.found.empty()) {
    std::cerr << search.complaint() << "\n";
    return kBadCommandLine;
  }
  const std::filesystem::path assets = search.found;
  if (headless && screenshot.empty()) {
    if (seed == 0) seed = 1;
    return runHeadless(dataDir, assets, scene, seed, script, frames, language);
  }
#ifdef MM_HAVE_SDL
  mmsdl::AppOptions o;
  fillRun(o, dataDir, assets, scene, seed, language);
  o.fullscreen = fullscreen;
  o.mute = mute;
  o.verbose = verbose;
  o.frames = frames;
  o.after = after;
  o.script = script;
  o.windowW = windowW;
  o.windowH = windowH;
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

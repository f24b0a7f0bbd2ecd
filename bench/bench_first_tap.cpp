// Start to the first tap answered: the real game in a real window (under a display, e.g.
// xvfb-run) opens on the main menu, and a finger taps Play every 10 ms from the moment the
// window is up, as an impatient child does. The program quits as soon as a tap is acted on
// (the menu opens its loading panel), so timing the whole process with hyperfine gives the
// figure to set against the bare program's start to its first presented frame.
//   bench_first_tap --data-dir DIR [--window WxH]
// DIR should hold settings with the privacy policy already accepted (the returning child);
// prints how long the process ran until the tap was answered.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "frontends/headless/game_driver.h"
#include "frontends/sdl/sdl_app.h"

namespace {

constexpr Uint32 kTapEveryMs = 10;
constexpr double kGiveUpMs = 20000;  // a menu that never answers ends the run as a failure
const auto kStart = std::chrono::steady_clock::now();

std::atomic<int> tapX{-1}, tapY{-1};

Uint32 tap(Uint32 interval, void*) {
  if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count() >
      kGiveUpMs) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return interval;
  }
  if (tapX < 0) return interval;
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = tapX;
    e.button.y = tapY;
    SDL_PushEvent(&e);
  }
  return interval;
}

}  // namespace

int main(int argc, char** argv) {
  mmsdl::AppOptions o;
  o.game = app::game();
  o.assetsDir = mm::findAssets();
  o.scene = "MainMenu";
  o.mute = true;
  o.windowW = 720;
  o.windowH = 1080;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--data-dir"))
      o.dataDir = argv[++i];
    else if (!std::strcmp(argv[i], "--window"))
      std::sscanf(argv[++i], "%dx%d", &o.windowW, &o.windowH);
  }
  bool answered = false;
  auto install = [&](eng::Engine& e) {
    o.game.install(e);
    auto built = e.onSceneLoaded;
    e.onSceneLoaded = [&e, built, &answered](eng::Scene& s) {
      if (built) built(s);
      eng::GameObject* play = e.FindAny("playButton");
      auto* button = play ? play->GetComponent<eng::Button>() : nullptr;
      if (!button) return;
      auto act = button->onClick;
      button->onClick = [&e, act, &answered] {
        if (act) act();
        if (e.Find("loadingScreen")) {
          answered = true;
          e.Quit();
        }
      };
      // Window points are pixels here (no high-density screen under the virtual display).
      eng::Vec2 at = e.camera().WorldToScreen(play->position());
      tapX = static_cast<int>(at.x);
      tapY = static_cast<int>(e.camera().screenHeight() - at.y);
    };
    SDL_AddTimer(kTapEveryMs, tap, nullptr);
  };
  int rc = mmsdl::runWindowWith(o, install);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
  if (!answered) {
    std::fprintf(stderr, "bench_first_tap: the game ended before a tap at Play was answered\n");
    return 1;
  }
  std::printf("first tap answered after %.1f ms\n", ms);
  return rc;
}

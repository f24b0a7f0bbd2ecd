#include "frontends/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/number_format.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "frontends/render/draw_list.h"
#include "frontends/render/frame_gate.h"
#include "frontends/sdl/frame_stats.h"
#include "frontends/sdl/leak_check.h"
#include "frontends/sdl/painter.h"
#include "frontends/sdl/painter_pair.h"
#include "frontends/sdl/sdl_audio.h"
#include "frontends/sdl/sdl_input.h"
#include "frontends/sdl/stop_signals.h"
#include "frontends/sdl/window_cover.h"
#include "frontends/sdl/window_output.h"

namespace mmsdl {

namespace fs = std::filesystem;

// The stored settings folder's names; on Linux SDL puts it under ~/.local/share/<application>.
constexpr const char* kOrganisation = "MoneyMachines";
constexpr const char* kApplication = "money-machines";

namespace {

constexpr int kBadCommandLine = 2;
constexpr double kLongestStep = 0.1;  // a stall (a dragged window, a slow disk) is not game time
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kReadyPatience = 60;  // frames
// Waits at least this long (or with nothing due) wait for an event alone.
constexpr double kLongestWait = 3600;
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

void echoTo(eng::Log& log, bool verbose) {
  if (!verbose) return;
  log.echo = [](const std::string& line, bool isError) {
    std::fprintf(stderr, "%s%s\n", isError ? "error: " : "", line.c_str());
  };
}

// The stored settings folder, or empty (with `whyNot`) when there is none to use.
fs::path settingsFolder(const AppOptions& o, std::string& whyNot) {
  if (!o.dataDir.empty()) return o.dataDir;
  if (char* p = SDL_GetPrefPath(kOrganisation, kApplication)) {
    fs::path dir = p;
    SDL_free(p);
    return dir;
  }
  // No usable home: progress lives for this run only, and the player is told where we looked.
  fs::path looked;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    looked = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    looked = fs::path(home) / ".local" / "share";
  whyNot = "progress will not be kept after this run: ";
  if (looked.empty())
    whyNot += "neither XDG_DATA_HOME nor HOME says where to keep it";
  else
    whyNot += "cannot make a folder for it in " + looked.string() + " (" + SDL_GetError() + ")";
  return {};
}

// The system's preferred locales, most wanted first, for the game's choice of language.
std::vector<std::string> systemLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = list; l->language; ++l)
      out.push_back(l->country ? std::string(l->language) + "-" + l->country : l->language);
    SDL_free(list);
  }
  return out;
}

// SDL_ttf and SDL_image each need their own start and end.
struct Libraries {
  bool ok = false;
  explicit Libraries(Uint32 sdlFlags) {
    // SDL would turn SIGTERM and SIGINT into a quit event that a long step never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(sdlFlags) != 0) {
      std::fprintf(stderr, "money-machines: SDL could not start: %s\n", SDL_GetError());
      return;
    }
    if (TTF_Init() != 0) std::fprintf(stderr, "money-machines: no fonts: %s\n", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    ok = true;
  }
  ~Libraries() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

// Without any font the game cannot show a word: it says so and stops instead of playing on
// with blank buttons.
bool fontUsable(const fs::path& assetsDir) {
  eng::Log log;
  TextCache probe(nullptr, assetsDir / "fonts", log);
  if (probe.hasFont()) return true;
  for (const auto& line : log.all()) std::fprintf(stderr, "money-machines: %s\n", line.c_str());
  std::fprintf(stderr,
               "money-machines: no font to write with: put Andika-Regular.ttf in %s "
               "(or install the Andika font)\n",
               (assetsDir / "fonts").string().c_str());
  return false;
}

class WindowApp {
 public:
  WindowApp(const AppOptions& o, const std::function<void(eng::Engine&)>& install)
      : o_(o), install_(install) {}
  int run();

 private:
  bool openWindow();
  bool openGame();
  // One turn of the loop: waiting while nothing can change, events, game step, and drawing
  // and presenting when the frame differs. False once the game should end.
  bool frame();
  // The game step of `dt` seconds, then drawing and presenting when the frame differs.
  bool step(double dt);
  // One frame of `dt` seconds of game time, as a script asks for; the game quits if the
  // player ends the run meanwhile.
  void scriptedFrame(double dt);
  int runScript();
  // Sleeps until an event or the game's next due time; returns whether it ran out of time.
  bool waitForChange();
  void handle(const SDL_Event& e);
  // Out of sight (minimised or hidden): nothing drawn, the game and its sounds held.
  void setAway(bool away);

  const AppOptions& o_;
  const std::function<void(eng::Engine&)>& install_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowOutput> output_;
  SDL_Renderer* renderer_ = nullptr;  // the output's
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<Painter> smallPainter_;  // small changes on the CPU (see WindowOutput)
  std::unique_ptr<PainterPair> painters_;
  render::DrawList list_;
  render::FrameGate gate_;
  int outW_ = 0, outH_ = 0;
  bool running_ = true;
  bool noScene_ = false;  // the command line named a scene the game does not have
  std::unique_ptr<WindowCover> cover_;
  bool away_ = false;
  bool everyFrame_ = false;
  bool redraw_ = true;  // the window's picture was lost (shown again, resized, exposed)
  bool cursorShown_ = true;
  InputRouter input_;
  Uint64 last_ = 0;
  long frames_ = 0;          // steps
  long presented_ = 0;       // frames drawn and presented
  long presentedSmall_ = 0;  // of those, drawn by the small painter
  int readyPostponed_ = 0;   // frames the main painter's first drawing waited for input
  double redrawnShare_ = 0;  // summed over the presented frames
  FrameStats stats_;
  double sceneLoadMs_ = 0;
};

bool WindowApp::openWindow() {
  int w = o_.windowW, h = o_.windowH;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 720, 1080};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 800, 1000};
    h = std::min(1080, usable.h * 9 / 10);
    w = h * 2 / 3;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Money Machines", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             flags);
  if (!window_) {
    std::fprintf(stderr, "money-machines: no window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 240);
  cover_ = std::make_unique<WindowCover>(window_);
  output_ = std::make_unique<WindowOutput>(window_);
  if (!output_->open()) return false;
  renderer_ = output_->renderer();
  return true;
}

bool WindowApp::openGame() {
  eng::EngineConfig cfg;
  std::string noFolder;
  cfg.dataDir = settingsFolder(o_, noFolder);
  cfg.assetsDir = o_.assetsDir;
  cfg.seed = o_.seed;
  cfg.language = o_.language;
  cfg.preferredLocales = systemLocales();
  cfg.numbers = eng::systemNumberFormat();
  engine_ = std::make_unique<eng::Engine>(cfg);
  if (!noFolder.empty()) {
    std::fprintf(stderr, "money-machines: %s\n", noFolder.c_str());
    engine_->log().error("settings: " + noFolder);
  }
  echoTo(engine_->log(), o_.verbose);
  if (o_.verbose)
    for (const auto& line : engine_->log().all()) std::fprintf(stderr, "%s\n", line.c_str());
  audio_ = std::make_unique<SdlAudio>(o_.assetsDir / "sounds", engine_->log(), o_.mute);
  engine_->setAudioSink(audio_.get());
  painter_ = std::make_unique<Painter>(renderer_, o_.assetsDir, engine_->log());
  painter_->pictures().useDiskCache(RasterStore::userFolder());
  // The benchmarks' reference for what the frugal loop saves: every frame drawn whole.
  const char* every = SDL_getenv("MM_DRAW_EVERY_FRAME");
  everyFrame_ = every && *every == '1';
  painter_->keepLastFrame(!everyFrame_);
  painter_->drawOffscreen(output_->partial());
  if (SDL_Renderer* small = output_->smallRenderer()) {
    smallPainter_ = std::make_unique<Painter>(small, o_.assetsDir, engine_->log());
    smallPainter_->pictures().useDiskCache(RasterStore::userFolder());
    smallPainter_->keepLastFrame(!everyFrame_);
    smallPainter_->drawOffscreen(true);
    // The two share the one budget for pictures: the small one holds little, but its share
    // (what lies under a hint: the scene's background, most often) is taken from the main one's.
    constexpr size_t kSmallShare = 8u << 20;
    painter_->pictures().setBudget(PictureCache::kBudget - kSmallShare);
  }
  painters_ = std::make_unique<PainterPair>(*painter_, smallPainter_.get());
  output_->size(outW_, outH_);
  engine_->camera().setScreen(static_cast<float>(outW_), static_cast<float>(outH_));
  install_(*engine_);
  auto t0 = std::chrono::steady_clock::now();
  bool loaded = o_.scene ? engine_->loadSceneNow(*o_.scene) : engine_->loadSceneNow(0);
  if (!loaded) {
    std::fprintf(stderr, "money-machines: no scene named '%s'\n", o_.scene->c_str());
    noScene_ = true;
    return false;
  }
  engine_->step(0);  // the first scene's components start before it is drawn
  sceneLoadMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return true;
}

void WindowApp::setAway(bool away) {
  if (away == away_) return;
  away_ = away;
  audio_->setPaused(away);
  redraw_ = true;
}

void WindowApp::handle(const SDL_Event& e) {
  if (input_.feed(e, *engine_)) running_ = false;
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    painters_->forgetLastFrame();
    redraw_ = true;
  }
  if (auto covered = cover_ ? cover_->covered(e) : std::nullopt) setAway(*covered);
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setAway(true);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      setAway(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

bool WindowApp::waitForChange() {
  double wait = away_ ? kNoEnd : engine_->nextDueTime() - engine_->time();
  // A run of a set number of frames (a benchmark) must end even on a still screen.
  if (o_.frames >= 0) wait = std::min(wait, kFrameSeconds);
  SDL_Event e;
  int got = 0;
  if (wait >= kLongestWait) {
    got = SDL_WaitEvent(&e);
  } else {
    // Rounded up: waking a little late fires the routine at once, a little early sleeps twice.
    int ms = static_cast<int>(std::ceil(std::max(wait, 0.0) * 1000));
    got = SDL_WaitEventTimeout(&e, ms);
  }
  if (got) handle(e);
  return !got;
}

bool WindowApp::frame() {
  double due = engine_->nextDueTime();
  const bool wasAway = away_;
  bool slept = false, timedOut = false;
  if (away_ || (!redraw_ && !everyFrame_ && !gate_.frameNeeded(*engine_, list_))) {
    timedOut = waitForChange();
    slept = true;
  }
  for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
  Uint64 now = SDL_GetPerformanceCounter();
  double elapsed =
      static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = now;
  if (stopRequested()) running_ = false;
  if (!running_ || engine_->quitRequested()) return false;
  if (away_) return true;  // out of sight the game holds still: no step, no game time
  // A stall (a dragged window, a slow disk) is not game time; a sleep is, and one that ran
  // out reaches the due time it waited for, so the routine fires in this step.
  double dt = wasAway ? 0 : slept ? elapsed : std::min(elapsed, kLongestStep);
  if (timedOut && due - engine_->time() <= elapsed + kLongestStep)
    dt = std::max(dt, due - engine_->time());
  return step(dt);
}

void WindowApp::scriptedFrame(double dt) {
  for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
  if (stopRequested()) running_ = false;
  if (!running_ || engine_->quitRequested() || !step(dt)) engine_->Quit();
}

int WindowApp::runScript() {
  mm::GameDriver driver(*engine_, [this](double dt) { scriptedFrame(dt); });
  mm::ScriptRunner runner(driver, std::cout);
  return runner.runFile(o_.script, std::cerr);
}

bool WindowApp::step(double dt) {
  auto t0 = std::chrono::steady_clock::now();
  int w = 0, h = 0;
  output_->size(w, h);
  if (w != outW_ || h != outH_) {
    outW_ = w;
    outH_ = h;
    engine_->camera().setScreen(static_cast<float>(w), static_cast<float>(h));
  }
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  input_.setSizes(ww, wh, outW_, outH_);
  engine_->step(dt);
  for (const auto& url : engine_->takeUrls())
    if (SDL_OpenURL(url.c_str()) != 0)
      engine_->log().error("Couldn't open " + url + ": " + SDL_GetError());
  if (engine_->cursorVisible != cursorShown_) {
    cursorShown_ = engine_->cursorVisible;
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
  }
  ++frames_;
  auto t1 = std::chrono::steady_clock::now();
  render::buildDrawList(*engine_, list_);
  const bool draw = gate_.toDraw(list_) || redraw_ || everyFrame_;
  if (draw) {
    Painter& by = painters_->draw(list_, redraw_);
    output_->present(by, redraw_);
    redraw_ = false;
    gate_.shown();
    redrawnShare_ += by.lastRedrawnShare();
    presentedSmall_ += &by == smallPainter_.get();
    // At the first moment no input waits (or after a second at most).
    if (painters_->readyDue()) {
      SDL_PumpEvents();
      if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || ++readyPostponed_ > kReadyPatience)
        painters_->makeReady(list_);
    }
    auto t2 = std::chrono::steady_clock::now();
    stats_.add(std::chrono::duration<double, std::milli>(t1 - t0).count(),
               std::chrono::duration<double, std::milli>(t2 - t0).count());
    ++presented_;
  }
  if (engine_->quitRequested()) return false;
  if (o_.frames >= 0 && frames_ >= o_.frames) return false;
  if (!o_.script.empty()) return true;  // a script keeps its own time
  // Without vertical sync (or where it does not wait) a moving screen keeps to 60 frames a
  // second; a still one waits for the next change instead.
  double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (draw && spent < kFrameSeconds - 0.001)
    SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
  return true;
}

int WindowApp::run() {
  if (!openWindow() || !openGame()) return noScene_ ? kBadCommandLine : 1;
  if (o_.verbose) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    std::fprintf(stderr, "renderer %s, drawing at %dx%d, %s%s\n", info.name, outW_, outH_,
                 output_->partial() ? "showing the changed part" : "presenting whole frames",
                 smallPainter_ ? ", small changes drawn on the CPU" : "");
  }
  last_ = SDL_GetPerformanceCounter();
  int status = 0;
  if (!o_.script.empty())
    status = runScript();
  else
    while (frame()) {
    }
  stopSeen();
  if (o_.verbose) {
    std::fprintf(stderr, "scene build: %.2f ms\n", sceneLoadMs_);
    std::fprintf(stderr,
                 "steps: %ld, frames presented: %ld (%ld on the CPU), share of the view drawn "
                 "again %.3f\n",
                 frames_, presented_, presentedSmall_,
                 presented_ ? redrawnShare_ / presented_ : 0.0);
    stats_.print(stderr);
    const auto& p = painter_->pictures().stats();
    std::fprintf(stderr,
                 "pictures: %d rasters in %.1f ms (slowest %s, %.1f ms), %zu kept (%.1f MB)\n",
                 p.rasters, p.rasterMs, p.slowestFile.c_str(), p.slowestMs, p.liveTextures,
                 static_cast<double>(p.liveBytes) / (1 << 20));
  }
  keepLibrariesForLeakCheck();
  painters_.reset();
  smallPainter_.reset();
  painter_.reset();
  engine_.reset();  // sources stop before the mixer goes
  audio_.reset();
  output_.reset();
  SDL_DestroyWindow(window_);
  return status;
}

}  // namespace

int runWindow(const AppOptions& o) { return runWindowWith(o, o.game.install); }

int runWindowWith(const AppOptions& o, const std::function<void(eng::Engine&)>& install) {
  catchStopSignals([] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);  // before SDL has started or after it ended, it is simply not queued
  });
#ifdef __GLIBC__
  // Each thread that rasterises pictures would get a heap of its own, and keep its pages once
  // a scene's pictures are made: a few heaps shared by all are enough. And a picture's pixels
  // always get pages of their own, given back when it goes: glibc would otherwise raise that
  // bound after the first big free, and the pixels of pictures dropped then stay in the heap.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  Libraries libs(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  if (!libs.ok) return 1;
  if (!fontUsable(o.assetsDir)) return 1;
  WindowApp app(o, install);
  return app.run();
}

bool drawScreenshot(eng::Engine& engine, const fs::path& assetsDir, const fs::path& file) {
  int w = static_cast<int>(engine.camera().screenWidth());
  int h = static_cast<int>(engine.camera().screenHeight());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  bool ok = false;
  if (r) {
    {
      Painter painter(r, assetsDir, engine.log());
      painter.draw(render::buildDrawList(engine));
      SDL_RenderFlush(r);
    }
    ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(surface);
  return ok;
}

int runScreenshot(const AppOptions& o) {
  // No display needed: the software renderer draws into a surface in memory.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen,dummy");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Libraries libs(0);
  if (!libs.ok) return 1;
  if (!fontUsable(o.assetsDir)) return 1;
  mm::GameDriver::Options d;
  d.game = o.game;
  d.dataDir = o.dataDir;
  d.assetsDir = o.assetsDir;
  d.scene = o.scene;
  d.seed = o.seed ? o.seed : 1;
  // Screenshots speak the language asked for (English by default), whatever the machine's.
  d.language = o.language;
  d.screenWidth = static_cast<float>(o.windowW > 0 ? o.windowW : 720);
  d.screenHeight = static_cast<float>(o.windowH > 0 ? o.windowH : 1080);
  mm::GameDriver driver(d);
  echoTo(driver.engine().log(), o.verbose);
  if (o.verbose)
    for (const auto& line : driver.engine().log().all()) std::fprintf(stderr, "%s\n", line.c_str());
  if (o.scene && driver.sceneName() != *o.scene) {
    std::fprintf(stderr, "money-machines: no scene named '%s'\n", o.scene->c_str());
    return kBadCommandLine;
  }
  if (!o.script.empty()) {
    mm::ScriptRunner runner(driver, std::cout);
    if (runner.runFile(o.script, std::cerr) == 2) return kBadCommandLine;
  }
  driver.wait(o.after);
  if (!drawScreenshot(driver.engine(), o.assetsDir, o.screenshot)) {
    std::fprintf(stderr, "money-machines: couldn't write %s: %s\n", o.screenshot.string().c_str(),
                 SDL_GetError());
    return 1;
  }
  return 0;
}

}  // namespace mmsdl

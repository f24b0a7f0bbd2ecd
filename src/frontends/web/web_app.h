#pragma once
// The browser front end: the game in a full-page canvas on WebGL, touch and mouse as the one
// pointer, Escape and the browser's back as the back key, Web Audio, saves in IndexedDB.
// Frames are drawn only while something can change; a hidden page draws nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/game_hooks.h"
#include "frontends/render/draw_list.h"
#include "frontends/render/frame_gate.h"
#include "frontends/web/web_mirror.h"

namespace mmweb {

class WebAudio;
class WebPainter;
class WebSpeech;

struct WebOptions {
  eng::GameHooks game;
  std::string assetsDir = "/assets";  // the game's data, preloaded by the page
  std::string dataDir = "/save";      // kept in IndexedDB by the page
  unsigned long long seed = 0;
};

class WebApp {
 public:
  explicit WebApp(WebOptions options);
  ~WebApp();
  // Opens WebGL and the game; false (with a message on the page) when the browser cannot.
  bool start();

  eng::Engine& engine() { return *engine_; }
  // Engine screen pixels (y up) to CSS pixels of the page (y down), where a finger touches.
  eng::Vec2 screenToPage(eng::Vec2 screen) const;
  // The page's script protocol: one command line in, its JSON lines out.
  std::function<std::string(const std::string&)> commands;
  std::string command(const std::string& line);

  // Called by the browser's events (see web_app.cpp).
  void requestFrame();
  void onFrame(double nowMs);
  void onVisible(bool visible);
  void onBack();
  void onKeyPressed(eng::Key k);
  void onGlRestored();
  // A button of the page's screen-reader copy was focused or pressed.
  void onMirror(unsigned long long serial, bool press);
  void pointerDown(float cssX, float cssY);
  void pointerMove(float cssX, float cssY);
  void pointerUp(float cssX, float cssY);
  void pointerCancel();

  static WebApp* current();

  // Figures for the benchmarks: frames stepped and drawn, milliseconds spent in each.
  struct FrameStats {
    double frames = 0, drawn = 0, stepMs = 0, drawMs = 0, maxMs = 0;
  };
  FrameStats takeStats() { return std::exchange(stats_, {}); }
  // Draws every frame whether it changed or not (to measure what a whole frame costs).
  bool redrawAlways = false;

 private:
  void fitCanvas();
  eng::Vec2 pageToScreen(float cssX, float cssY) const;
  bool drawIfChanged();
  void sleepUntilDue();

  WebOptions o_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<WebAudio> audio_;
  std::unique_ptr<WebSpeech> speech_;
  std::unique_ptr<WebPainter> painter_;
  render::DrawList list_;
  render::FrameGate gate_;
  WebMirror mirror_;
  bool drawnComplete_ = false;
  float cssW_ = 1, cssH_ = 1, pixW_ = 1, pixH_ = 1, left_ = 0, top_ = 0;
  bool visible_ = true;
  bool framePending_ = false;
  bool over_ = false;
  bool glOpen_ = false;  // the page's drawing is set up
  double lastMs_ = -1;   // time of the last step; -1: the next step is the first after a pause
  bool slept_ = false;   // the last frame went to sleep: the wait is game time
  long timeout_ = 0;
  FrameStats stats_;
};

}  // namespace mmweb

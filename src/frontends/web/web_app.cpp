#include "frontends/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/ogg_decode.h"
#include "frontends/web/web_audio.h"
#include "frontends/web/web_bridge.h"
#include "frontends/web/web_painter.h"
#include "frontends/web/web_speech.h"

namespace mmweb {

namespace {

constexpr double kLongestStep = 0.1;  // a stalled tab is not game time
constexpr const char* kCanvas = "#canvas";
WebApp* gApp = nullptr;

EM_BOOL onAnimationFrame(double now, void* app) {
  static_cast<WebApp*>(app)->onFrame(now);
  return EM_FALSE;
}

void onTimeout(void* app) { static_cast<WebApp*>(app)->requestFrame(); }

// The first finger drives the one pointer; others are ignored until it lifts.
long gFinger = -1;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* app = static_cast<WebApp*>(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const auto& t = e->touches[i];
    if (!t.isChanged) continue;
    auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && gFinger < 0) {
      gFinger = t.identifier;
      app->pointerDown(x, y);
    } else if (t.identifier == gFinger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        app->pointerMove(x, y);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        gFinger = -1;
        app->pointerUp(x, y);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        gFinger = -1;
        app->pointerCancel();
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* app = static_cast<WebApp*>(data);
  auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
    app->pointerDown(x, y);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    app->pointerMove(x, y);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
    app->pointerUp(x, y);
  else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE && (e->buttons & 1))
    app->pointerCancel();
  return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* data) {
  // The back key acts as it is let go, as a phone's does.
  if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
  static_cast<WebApp*>(data)->onKeyPressed(eng::Key::Escape);
  return EM_TRUE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* data) {
  // A key held down repeats: a child leaning on it should not race the focus away.
  static const std::pair<const char*, eng::Key> kKeys[] = {
      {"ArrowLeft", eng::Key::Left}, {"ArrowRight", eng::Key::Right}, {"ArrowUp", eng::Key::Up},
      {"ArrowDown", eng::Key::Down}, {"Enter", eng::Key::Enter},      {" ", eng::Key::Space}};
  auto* app = static_cast<WebApp*>(data);
  if (std::strcmp(e->key, "Tab") == 0) {
    if (!e->repeat) app->onKeyPressed(e->shiftKey ? eng::Key::BackTab : eng::Key::Tab);
    return EM_TRUE;
  }
  for (auto& [name, k] : kKeys)
    if (std::strcmp(e->key, name) == 0) {
      if (!e->repeat) app->onKeyPressed(k);
      return EM_TRUE;
    }
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebApp*>(data)->onVisible(!e->hidden);
  return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<WebApp*>(data)->requestFrame();
  return EM_FALSE;
}

}  // namespace

WebApp* WebApp::current() { return gApp; }

WebApp::WebApp(WebOptions options) : o_(std::move(options)) { gApp = this; }

WebApp::~WebApp() {
  if (gApp == this) gApp = nullptr;
  painter_.reset();
  engine_.reset();  // sources stop before the sound goes
  audio_.reset();
  eng::installDeviceVoice(nullptr);
  speech_.reset();
}

bool WebApp::start() {
  if (o_.game.resetProcessState) o_.game.resetProcessState();
  eng::EngineConfig cfg;
  cfg.dataDir = o_.dataDir;
  cfg.assetsDir = o_.assetsDir;
  cfg.seed = o_.seed;
  cfg.numbers = eng::systemNumberFormat();
  char locales[512] = {};
  mm_locales(locales, sizeof locales);
  for (std::string_view rest = locales; !rest.empty();) {
    size_t comma = rest.find(',');
    if (auto one = rest.substr(0, comma); !one.empty()) cfg.preferredLocales.emplace_back(one);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  cfg.reducedMotion = mm_reduced_motion() != 0;
  engine_ = std::make_unique<eng::Engine>(cfg);
  // The game's own error lines go to the console, one each.
  engine_->log().echo = [](const std::string& line, bool isError) {
    if (isError) std::fprintf(stderr, "money-machines: %s\n", line.c_str());
  };
  for (const auto& line : engine_->log().all())
    std::fprintf(stderr, "money-machines: %s\n", line.c_str());
  engine_->settings().onSaved = [] { mm_sync_saves(); };
  char notKept[512] = {};
  mm_saves_problem(notKept, sizeof notKept);
  engine_->settings().setNotKept(notKept);
  {
    // A killed tab's changes count from the first frame, its choice of language too.
    const std::string lang = engine_->settings().GetString("lang");
    mm_saves_recover_left();
    const std::string left = engine_->settings().GetString("lang");
    if (!left.empty() && left != lang) engine_->setLanguage(left);
  }
  audio_ = std::make_unique<WebAudio>();
  engine_->setAudioSink(audio_.get());
  speech_ = std::make_unique<WebSpeech>();
  eng::installDeviceVoice(speech_.get());
  painter_ = std::make_unique<WebPainter>();
  fitCanvas();
  o_.game.install(*engine_);
  engine_->loadSceneNow(0);
  engine_->step(0);  // the first scene's components start before it is drawn
  // The first frame's pictures load while the browser's graphics get ready.
  render::buildDrawList(*engine_, list_);
  WebPainter::prefetch(list_);

  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
  requestFrame();
  return true;
}

void WebApp::fitCanvas() {
  float f[6];
  mm_fit_canvas(f);
  if (f[2] != pixW_ || f[3] != pixH_) engine_->camera().setScreen(f[2], f[3]);
  cssW_ = std::max(f[0], 1.0f);
  cssH_ = std::max(f[1], 1.0f);
  pixW_ = f[2];
  pixH_ = f[3];
  left_ = f[4];
  top_ = f[5];
}

eng::Vec2 WebApp::pageToScreen(float cssX, float cssY) const {
  return {cssX * pixW_ / cssW_, pixH_ - cssY * pixH_ / cssH_};
}

eng::Vec2 WebApp::screenToPage(eng::Vec2 s) const {
  return {left_ + s.x * cssW_ / pixW_, top_ + (pixH_ - s.y) * cssH_ / pixH_};
}

void WebApp::requestFrame() {
  if (framePending_ || !visible_ || over_ || !engine_) return;
  framePending_ = true;
  emscripten_request_animation_frame(onAnimationFrame, this);
}

void WebApp::sleepUntilDue() {
  slept_ = true;
  double due = engine_->nextDueTime();
  if (!std::isfinite(due)) return;  // nothing to do until the child does something
  double ms = std::max(0.0, (due - engine_->time()) * 1000.0);
  if (timeout_) emscripten_clear_timeout(timeout_);
  timeout_ = emscripten_set_timeout(onTimeout, ms, this);
}

void WebApp::onFrame(double now) {
  framePending_ = false;
  if (!visible_ || over_) return;
  if (!glOpen_) {
    // No game time passes before the first frame can be drawn. Until then its rasters are
    // made as its pictures come in; once all are, nothing is left but to wait for the graphics.
    fitCanvas();
    render::buildDrawList(*engine_, list_);
    bool rastersMade = painter_->draw(list_);
    painter_->forgetLastFrame();
    int gl = mm_gl_open(rastersMade ? 1 : 0);
    if (gl == 0) return;  // woken by each picture that loads, and once the graphics are ready
    if (gl < 0) {
      over_ = true;
      audio_->pause(true);
      mm_no_webgl();
      return;
    }
    glOpen_ = true;
  }
  if (timeout_) {
    emscripten_clear_timeout(timeout_);
    timeout_ = 0;
  }
  double dt = 1.0 / 60.0;
  if (lastMs_ >= 0) {
    dt = std::max(0.0, (now - lastMs_) / 1000.0);
    // After a sleep the wait was game time, up to what fell due in it; otherwise a stall is not.
    double longest = kLongestStep;
    if (slept_) longest = std::max(kLongestStep, engine_->nextDueTime() - engine_->time() + 0.001);
    dt = std::min(dt, longest);
  }
  lastMs_ = now;
  slept_ = false;
  double t0 = emscripten_get_now();
  fitCanvas();
  engine_->step(dt);
  double t1 = emscripten_get_now();
  for (const auto& url : engine_->takeUrls()) mm_open_url(url.c_str());
  if (engine_->quitRequested()) {
    // A page cannot close itself: the page says goodbye and offers to play again.
    over_ = true;
    audio_->pause(true);
    mm_game_over();
    return;
  }
  double drawnBefore = stats_.drawn;
  bool complete = drawIfChanged();
  // What was drawn changed: the screen reader's copy follows.
  if (stats_.drawn > drawnBefore)
    mirror_.update(*engine_, [this](eng::Vec2 s) { return screenToPage(s); });
  double t2 = emscripten_get_now();
  stats_.frames += 1;
  stats_.stepMs += t1 - t0;
  if (stats_.drawn > drawnBefore) stats_.drawMs += t2 - t1;
  stats_.maxMs = std::max(stats_.maxMs, t2 - t0);
  if (!complete || redrawAlways || gate_.frameNeeded(*engine_, list_))
    requestFrame();
  else
    sleepUntilDue();
}

bool WebApp::drawIfChanged() {
  render::buildDrawList(*engine_, list_);
  if (!gate_.toDraw(list_) && drawnComplete_ && !redrawAlways) return true;
  stats_.drawn += 1;
  drawnComplete_ = painter_->draw(list_, redrawAlways);
  gate_.shown();
  mm_frame_drawn(drawnComplete_ ? 1 : 0);
  return drawnComplete_;
}

void WebApp::onVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  audio_->pause(!visible);
  if (visible) {
    lastMs_ = -1;  // the hidden time is not game time
    drawnComplete_ = false;
    if (painter_) painter_->forgetLastFrame();
    requestFrame();
  } else if (engine_->pointerHeld()) {
    engine_->pointerUp();
  }
}

void WebApp::onBack() {
  engine_->backKey();
  requestFrame();
}

void WebApp::onKeyPressed(eng::Key k) {
  engine_->keyDown(k);
  requestFrame();
}

void WebApp::onMirror(unsigned long long serial, bool press) {
  eng::GameObject* o = WebMirror::find(*engine_, serial);
  if (!o) return;
  if (press)
    engine_->focus().activate(o);
  else
    engine_->focus().focusOn(o);
  requestFrame();
}

void WebApp::onGlRestored() {
  drawnComplete_ = false;
  painter_ = std::make_unique<WebPainter>();
  requestFrame();
}

void WebApp::pointerDown(float x, float y) {
  engine_->pointerDown(pageToScreen(x, y));
  requestFrame();
}

void WebApp::pointerMove(float x, float y) {
  if (!engine_->pointerHeld()) return;  // a mouse passing over moves nothing
  engine_->pointerMove(pageToScreen(x, y));
  requestFrame();
}

void WebApp::pointerUp(float x, float y) {
  if (!engine_->pointerHeld()) return;
  engine_->pointerUp(pageToScreen(x, y));
  requestFrame();
}

void WebApp::pointerCancel() {
  if (!engine_->pointerHeld()) return;
  engine_->pointerUp();
  requestFrame();
}

std::string WebApp::command(const std::string& line) {
  if (!commands) return "{\"error\": \"no script protocol\"}\n";
  fitCanvas();
  std::string out = commands(line);
  drawnComplete_ = false;
  requestFrame();
  return out;
}

}  // namespace mmweb

// Called by the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void mm_web_wake() {
  if (auto* app = mmweb::WebApp::current()) app->requestFrame();
}

EMSCRIPTEN_KEEPALIVE void mm_web_back() {
  if (auto* app = mmweb::WebApp::current()) app->onBack();
}

// The page's screen-reader copy: a button got the focus (press 0) or was pressed (press 1).
EMSCRIPTEN_KEEPALIVE void mm_mirror_event(double serial, int press) {
  if (auto* app = mmweb::WebApp::current())
    app->onMirror(static_cast<unsigned long long>(serial), press != 0);
}

EMSCRIPTEN_KEEPALIVE void mm_gl_restored() {
  if (auto* app = mmweb::WebApp::current()) app->onGlRestored();
}

// out: frames, drawn, step ms, draw ms, slowest frame ms (since the last call).
EMSCRIPTEN_KEEPALIVE void mm_web_frame_stats(double* out) {
  auto* app = mmweb::WebApp::current();
  auto s = app ? app->takeStats() : mmweb::WebApp::FrameStats{};
  out[0] = s.frames;
  out[1] = s.drawn;
  out[2] = s.stepMs;
  out[3] = s.drawMs;
  out[4] = s.maxMs;
}

EMSCRIPTEN_KEEPALIVE void mm_web_redraw_always(int on) {
  if (auto* app = mmweb::WebApp::current()) {
    app->redrawAlways = on != 0;
    app->requestFrame();
  }
}

// The page's saves (src/frontends/web/mm_saves.js): one write's transaction hands in what it
// found stored and puts back the merge; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mm_saves_merge(const char* stored, int transaction) {
  static std::string answer;
  auto* app = mmweb::WebApp::current();
  answer = app ? app->engine().settings().mergeStored(stored ? stored : "", transaction) : "";
  return answer.c_str();
}

// The changes a kill now would lose, kept by the page at once in a record of this tab's own;
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mm_saves_unstored() {
  static std::string answer;
  auto* app = mmweb::WebApp::current();
  answer = app ? app->engine().settings().unstoredText() : "";
  return answer.c_str();
}

// Such a record of a tab that was closed or killed before its changes were merged.
EMSCRIPTEN_KEEPALIVE void mm_saves_recover(const char* unstored) {
  if (auto* app = mmweb::WebApp::current())
    app->engine().settings().mergeUnstored(unstored ? unstored : "");
}

// The page's storage refused a write (and keeps trying), or took one again (empty).
EMSCRIPTEN_KEEPALIVE void mm_saves_trouble(const char* why) {
  if (auto* app = mmweb::WebApp::current()) app->engine().settings().setNotKept(why ? why : "");
}

EMSCRIPTEN_KEEPALIVE void mm_saves_done(int transaction, int committed) {
  if (auto* app = mmweb::WebApp::current())
    app->engine().settings().storedDone(transaction, committed != 0);
}

// The answer stays valid until the next command.
EMSCRIPTEN_KEEPALIVE const char* mm_web_command(const char* line) {
  static std::string answer;
  auto* app = mmweb::WebApp::current();
  answer = app ? app->command(line ? line : "") : "{\"error\": \"the game is not running\"}\n";
  return answer.c_str();
}

// Samples for the page's sound when the browser cannot decode a clip; info: channels, rate,
// frames. The caller frees the samples.
EMSCRIPTEN_KEEPALIVE short* mm_decode_ogg(const unsigned char* data, int size, int* info) {
  info[0] = info[1] = info[2] = 0;
  eng::Pcm pcm;
  std::string why;
  // The page's own decoder has no word of whether the clip loops: the longer bound holds.
  if (size <= 0 || !eng::decodeOgg(data, static_cast<size_t>(size), eng::kMaxLoopSeconds, pcm, why))
    return nullptr;
  auto* out = static_cast<short*>(std::malloc(pcm.samples.size() * sizeof(short)));
  if (!out) return nullptr;
  std::memcpy(out, pcm.samples.data(), pcm.samples.size() * sizeof(short));
  info[0] = pcm.channels;
  info[1] = pcm.rate;
  info[2] = static_cast<int>(pcm.frames());
  return out;
}
}

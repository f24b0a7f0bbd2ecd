#include "frontends/headless/game_driver.h"

#include "engine/game_object.h"
#include "engine/number_format.h"

namespace mm {

namespace fs = std::filesystem;

fs::path findAssets(const fs::path& programDir) { return searchAssets(programDir).found; }

GameDriver::GameDriver(Options o) {
  if (o.newProcess && o.game.resetProcessState) o.game.resetProcessState();
  eng::EngineConfig cfg;
  cfg.dataDir = o.dataDir;
  AssetsSearch search;
  if (o.assetsDir.empty()) search = searchAssets();
  cfg.assetsDir = o.assetsDir.empty() ? search.found : o.assetsDir;
  cfg.seed = o.seed;
  cfg.language = o.language;
  cfg.preferredLocales = o.preferredLocales;
  cfg.numbers = eng::systemNumberFormat();
  owned_ = std::make_unique<eng::Engine>(cfg);
  engine_ = owned_.get();
  engine_->camera().setScreen(o.screenWidth, o.screenHeight);
  if (cfg.assetsDir.empty()) engine_->log().error(search.complaint());
  if (o.game.install)
    o.game.install(*engine_);
  else
    engine_->log().error("GameDriver: no game handed over; nothing to run");
  if (o.scene) {
    if (!engine_->loadSceneNow(*o.scene)) engine_->loadSceneNow(0);
  } else {
    engine_->loadSceneNow(0);
  }
  // Components of the first scene start before anything is drawn or pressed.
  frames(0);
}

GameDriver::GameDriver(eng::Engine& engine, std::function<void(double)> step)
    : engine_(&engine), step_(std::move(step)) {}

GameDriver::~GameDriver() = default;

void GameDriver::frames(int n, double dt) {
  if (n == 0) {
    step(0);
    return;
  }
  for (int i = 0; i < n; ++i) step(dt);
}

void GameDriver::wait(double seconds) {
  double end = engine_->time() + seconds - 1e-9;
  while (engine_->time() < end && !engine_->quitRequested()) step(kFrame);
}

void GameDriver::loadScene(const std::string& name) {
  engine_->LoadScene(name);
  frames(1);
}

bool GameDriver::tap(const std::string& name) {
  auto* o = find(name);
  if (!o) return false;
  eng::Vec2 s = toScreen(o->position());
  engine_->pointerDown(s);
  frames(1);
  engine_->pointerUp(s);
  frames(1);
  return true;
}

bool GameDriver::press(const std::string& name) {
  auto* o = find(name);
  if (!o) return false;
  press(o->position());
  return true;
}

void GameDriver::press(eng::Vec3 w) {
  engine_->pointerDown(toScreen(w));
  frames(1);
}

bool GameDriver::move(const std::string& name) {
  auto* o = find(name);
  if (!o) return false;
  move(o->position());
  return true;
}

void GameDriver::move(eng::Vec3 w) {
  engine_->pointerMove(toScreen(w));
  frames(1);
}

void GameDriver::release() {
  engine_->pointerUp();
  frames(1);
}

void GameDriver::back() {
  engine_->backKey();
  frames(1);
}

void GameDriver::key(eng::Key k) {
  engine_->keyDown(k);
  frames(1);
}

}  // namespace mm

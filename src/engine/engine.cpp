#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "engine/font_metrics.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/number_format.h"
#include "engine/random.h"
#include "engine/references.h"
#include "engine/sprite.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Rounds of a start or removal pass before the rest waits for the next frame.
constexpr int kPassRounds = 64;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = g_current;
  g_current = this;
  settings_ = std::make_unique<Settings>(config_.dataDir, log_);
  catalog_ = std::make_unique<Catalog>(config_.assetsDir / "lang", log_);
  catalog_->setLanguage(chooseLanguage(config_.language, settings_->GetString("lang"),
                                       config_.preferredLocales, catalog_->languages(), log_));
  // Plural forms follow the platform's CLDR rules, as amounts follow its number formats.
  catalog_->pluralOf = [numbers = config_.numbers ? config_.numbers : plainNumberFormat()](
                           const std::string& language, long long n) {
    return numbers->pluralCategory(language, n);
  };
  unsigned long long seed = config_.seed;
  if (seed == 0)
    seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
  rng_.seed(seed);
  scene_ = std::make_unique<Scene>(*this, "", -1);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  unloadScene();
  // Objects kept across loads go last, as they would when the program ends.
  std::vector<Component*> comps;
  // Components are gathered before any OnDestroy runs, because a handler that adds an object or
  // component could invalidate these loops.
  for (auto& o : persistent_->objects_)
    for (auto& c : o->components_) comps.push_back(c.get());
  for (auto* c : comps)
    if (!c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  // A suspended coroutine is freed only by destroy(). This happens while the kept owners still
  // exist, as locals in the coroutine may refer to them when they are destructed.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  tweens_.clear();
  persistent_.reset();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine: make an eng::Engine first");
  return *g_current;
}
bool Engine::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::step(double dt) {
  if (dt < 0) dt = 0;
  inStep_ = true;
  dt_ = dt;
  time_ += dt;
  ++frame_;
  if (focus_.busy()) lastInput_ = time_;
  focus_.beforeInput();  // Escape is the back key of this same frame
  backReleased_ = backQueued_;
  backQueued_ = false;
  if (backReleased_) lastInput_ = time_;
  runStarts();
  dispatchInput();
  runUpdates();
  runRoutines();
  tweens_.step(dt);
  runContacts();
  flushRemovals();
  applyPendingLoad();
  runStarts();  // a new scene's components start before it is first drawn
  settings_->retry(time_);
  focus_.afterFrame();
  inStep_ = false;
}

void Engine::runStarts() {
  if (!startsDue_) return;
  startsDue_ = false;
  // Starts may attach more components; those start in the same pass, up to a limit of rounds
  // so that a Start that always attaches another cannot hang the frame.
  for (int round = 0; !pendingStart_.empty(); ++round) {
    if (round == kPassRounds) {
      startsDue_ = true;
      log_.error("Start pass stopped after " + std::to_string(kPassRounds) +
                 " rounds: starts keep attaching components; " +
                 std::to_string(pendingStart_.size()) + " wait for the next frame");
      break;
    }
    std::vector<Component*> batch;
    std::vector<Component*> deferred;
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(),
              [](Component* a, Component* b) { return a->serial_ < b->serial_; });
    for (auto* c : batch) {
      // A component whose object is already destroyed goes with it, unstarted.
      if (c->removed_ || c->destroyed_ || c->started_ || c->object_->destroyed_) continue;
      if (!c->object_->activeInHierarchy()) {
        deferred.push_back(c);  // starts when its object is first shown
        continue;
      }
      c->started_ = true;
      c->Start();
    }
    if (pendingStart_.empty()) {
      pendingStart_ = std::move(deferred);
      break;
    }
    pendingStart_.insert(pendingStart_.end(), deferred.begin(), deferred.end());
    if (std::all_of(pendingStart_.begin(), pendingStart_.end(),
                    [](Component* c) { return !c->object_->activeInHierarchy(); }))
      break;
  }
}

void Engine::runUpdates() {
  // Components attached during the pass start next frame, so the pass ends where it began.
  const size_t n = updaters_.size();
  for (bool persistentGroup : {false, true})
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
      Component* c = updaters_[i];
      GameObject* o = c->object_;
      if (o->persistent_ != persistentGroup || o->destroyed_ || !o->activeInHierarchy()) continue;
      // A component attached by an input handler this frame is already listed but has not started,
      // so its first Update comes next frame.
      if (c->started_ && !c->removed_ && !c->destroyed_) c->Update();
    }
}

void Engine::flushRemovals() {
  // OnDestroy may mark more for removal; those go in the same pass, up to a limit of rounds.
  for (int round = 0; !pendingRemoval_.empty() || !pendingDestroy_.empty(); ++round) {
    if (round == kPassRounds) {
      log_.error("Removal pass stopped after " + std::to_string(kPassRounds) +
                 " rounds: removals keep marking more; the rest wait for the next frame");
      break;
    }
    // Both queues are swapped out before use, so whatever an OnDestroy adds goes into a fresh list
    // for the next round.
    auto removals = std::exchange(pendingRemoval_, {});
    for (auto& [obj, c] : removals) {
      if (obj->destroyed_) continue;  // goes with its object below
      dropComponent(obj, c);
    }
    auto destroys = std::exchange(pendingDestroy_, {});
    for (auto* obj : destroys) {
      // A child whose parent is also going is destroyed with it.
      bool ancestorGoing = false;
      // Destroy(child) followed by Destroy(parent) queues both. Destroying both separately would
      // use the child twice, so the child is left to destroyNow(parent).
      for (GameObject* p = obj->parent_; p; p = p->parent_)
        if (std::find(destroys.begin(), destroys.end(), p) != destroys.end()) ancestorGoing = true;
      if (!ancestorGoing) destroyNow(obj);
    }
  }
}

int Engine::randomInt(int lo, int hiExclusive) {
  // An empty range gives lo without drawing a number. Otherwise the upper end is made inclusive:
  // randomInt(0, 3) asks for 0 to 2.
  if (hiExclusive <= lo) return lo;
  return static_cast<int>(uniformInt(rng_, lo, hiExclusive - 1));
}

float Engine::randomFloat(float lo, float hi) {
  if (hi <= lo) return lo;
  return uniformFloat(rng_, lo, std::nextafter(hi, hi + 1));
}

void Engine::linkOpened(const std::string& url) {
  // Neither list grows without end where no one takes it (the headless runs).
  for (auto* list : {&urls_, &linksReport_}) {
    if (list->size() >= 100) list->erase(list->begin());
    list->push_back(url);
  }
}

void Engine::OpenURL(std::string url, std::function<void(bool opened)> done) {
  if (!linkGate) {
    linkOpened(url);
    if (done) done(true);
    return;
  }
  // The gate may answer much later, so the callback holds its own copies of the link and of done.
  // It also holds this, so the engine must still exist when it is called.
  linkGate(url, [this, url, done = std::move(done)](bool pass) {
    if (pass) linkOpened(url);
    if (done) done(pass);
  });
}

Settings& Prefs() { return Engine::current().settings(); }
void Debug(const std::string& line) { Engine::current().log().debug(line); }
void Error(const std::string& line) { Engine::current().log().error(line); }
std::string ActiveSceneName() { return Engine::current().sceneName(); }
std::string Tr(const std::string& id) { return Engine::current().catalog().text(id); }
std::string Tr(const std::string& id, const TextArgs& args) {
  return Engine::current().catalog().text(id, args);
}

const FontMetrics* Engine::fonts() const {
  if (!fontsRead_) {
    // Set before the load, so a failed read leaves null and is not tried again on every call.
    fontsRead_ = true;
    fonts_ = FontMetrics::load(config_.assetsDir / "fonts", const_cast<Log&>(log_));
  }
  return fonts_.get();
}

void Engine::setLanguage(const std::string& code) {
  catalog_->setLanguage(code);
  if (catalog_->language() == code) settings_->SetString("lang", code);
  for (TextLabel* t : labels_)
    if (!t->messageId.empty()) t->text = catalog_->text(t->messageId, t->messageArgs);
}

void TextLabel::setMessage(const std::string& id, TextArgs args) {
  messageId = id;
  messageArgs = std::move(args);
  // Reads messageArgs because args has been moved from. An empty id clears the text without asking
  // the catalog.
  text = id.empty() ? std::string() : gameObject().engine().catalog().text(messageId, messageArgs);
}

}  // namespace eng
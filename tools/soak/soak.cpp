#include "soak.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "game/media/AudioScript.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/StaticVariables.h"
#if __has_include("game/media/MobAdsNetwork.h")
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/MobAdsNetwork.h"
#define MM_SOAK_ADS 1
#endif

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace mm {

namespace fs = std::filesystem;

namespace {

// Where a run is, for the last words of a run that crashes: a crash must still say which
// seed and event replay it. Written before every event, read only by the dying process.
struct Whereabouts {
  unsigned long long seed = 0;
  long event = -1;
  long events = 0;
  bool active = false;
} g_where;

void writeNumber(char*& p, unsigned long long v) {
  char tmp[24];
  int n = 0;
  do tmp[n++] = static_cast<char>('0' + v % 10);
  while ((v /= 10) && n < 24);
  while (n) *p++ = tmp[--n];
}

void sayWhere() {
  if (!g_where.active) return;
  char buf[256];
  char* p = buf;
  auto put = [&](const char* s) {
    while (*s) *p++ = *s++;
  };
  put("\nmm-soak: died in seed ");
  writeNumber(p, g_where.seed);
  put(" at event ");
  writeNumber(p, static_cast<unsigned long long>(g_where.event));
  put("; replay: mm-soak --seed ");
  writeNumber(p, g_where.seed);
  put(" --events ");
  writeNumber(p, static_cast<unsigned long long>(g_where.events));
  put(" --replay-until ");
  writeNumber(p, static_cast<unsigned long long>(g_where.event));
  put("\n");
  [[maybe_unused]] auto n = ::write(2, buf, static_cast<size_t>(p - buf));
}

void onFatalSignal(int sig) {
  sayWhere();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installLastWords() {
  static bool done = false;
  if (done) return;
  done = true;
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayWhere);
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onFatalSignal);
}

struct SoakFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const kProgressKeys[] = {"lvl2", "lvl3", "lvl4", "lvl5", "lvl6",
                                     "lvl7", "lvl8", "lvl9", "lvl10"};

using Values = std::map<std::string, std::variant<std::string, int>>;

class Soak {
 public:
  explicit Soak(const SoakOptions& o) : o_(o), rng_(o.seed * 0x9E3779B97F4A7C15ull + 1) {}

  SoakResult run() {
    bool ownDir = o_.dataDir.empty();
    dataDir_ = o_.dataDir;
    if (ownDir) {
      std::random_device rd;
      // Memory-backed where there is such a folder: every settings write syncs to disk, and
      // a soak writes thousands of them.
      std::error_code ec;
      fs::path base =
          fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
      dataDir_ = base / ("mm-soak-" + std::to_string(o_.seed) + "-" + std::to_string(rd()));
    }
    fs::create_directories(dataDir_);
    if (o_.finishedGame && !fs::exists(dataDir_ / "settings.json")) writeFinishedGame();
    installLastWords();
    g_where = {o_.seed, -1, o_.events, true};
    auto started = std::chrono::steady_clock::now();
    try {
      boot();
      long last = o_.replayUntil >= 0 ? std::min(o_.replayUntil, o_.events - 1) : o_.events - 1;
      for (event_ = 0; event_ <= last; ++event_) {
        g_where.event = event_;
        playOneEvent();
        ++result_.events;
        if (o_.maxWallSeconds > 0 && (event_ & 63) == 0) {
          std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
          if (spent.count() > o_.maxWallSeconds) break;
        }
      }
    } catch (const SoakFault& f) {
      fail(f.what());
    } catch (const std::exception& e) {
      fail(std::string("exception: ") + e.what());
    }
    if (driver_) {
      result_.gameSeconds += driver_->engine().time();
      result_.gateTries += ParentalGate::tries;
      for (const char* k : kProgressKeys)
        if (driver_->engine().settings().GetString(k) == "true") result_.progress.push_back(k);
      if (driver_->engine().settings().GetInt("unlock") == 1) result_.progress.push_back("unlock");
    }
    driver_.reset();
    g_where.active = false;
    if (ownDir) {
      std::error_code ec;
      fs::remove_all(dataDir_, ec);
    }
    return result_;
  }

 private:
  // ------------------------------------------------------------ the program

  void writeFinishedGame() {
    nlohmann::json j = nlohmann::json::object();
    for (const char* k : kProgressKeys) j[k] = "true";
    j["unlock"] = 1;
    std::ofstream(dataDir_ / "settings.json") << j.dump(2) << "\n";
  }

  void boot() {
    GameDriver::Options opt;
    opt.game = app::game();
    opt.dataDir = dataDir_;
    opt.assetsDir = o_.assetsDir;
    // Never 0: that seeds the game from the clock, and the run would not replay.
    opt.seed = (o_.seed << 8) + static_cast<unsigned long long>(result_.restarts) + 1;
    if (!o_.stayIn.empty()) opt.scene = o_.stayIn;
    dying_.clear();
    lastValues_.clear();
    fileStat_ = {};
    driver_ = std::make_unique<GameDriver>(opt);
    auto& e = driver_->engine();
    e.log().echo = [this](const std::string& line, bool isError) {
      if (isError && errors_.size() < 64 && errors_.insert(line).second)
        result_.errorLines.push_back(line);
    };
    auto chained = e.onSceneLoaded;
    e.onSceneLoaded = [this, chained](eng::Scene& s) {
      if (chained) chained(s);
      entered_ = s.name();
    };
    if (o_.onBoot) o_.onBoot(e);
    noteSort_ = StaticVariables::noteSort;
    entered_ = e.sceneName();
    checkAfterEntry();
    checkFrame();
  }

  void restart() {
    result_.gameSeconds += driver_->engine().time();
    result_.gateTries += ParentalGate::tries;
    ++result_.restarts;
    driver_.reset();
    boot();
  }

  // ------------------------------------------------------------ frames and checks

  double frameTime() {
    int r = pick(1000);
    if (r < 40) return 0;
    if (r < 60) return 2.0;  // the device stalls
    if (r < 140) return std::uniform_real_distribution<double>(0, 0.25)(rng_);
    return GameDriver::kFrame;
  }

  void frame() { frame(frameTime()); }
  void frame(double dt) {
    auto& e = driver_->engine();
    e.step(dt);
    ++result_.frames;
    if (!entered_.empty()) checkAfterEntry();
    checkFrame();
    if (e.quitRequested()) restart();  // the child left through the exit dialog
  }

  [[noreturn]] void fault(const std::string& what) { throw SoakFault(what); }

  void checkAfterEntry() {
    auto& e = driver_->engine();
    std::string name = std::exchange(entered_, {});
    ++result_.sceneEntries[name];
    size_t n = e.allObjects().size();
    auto [it, first] = firstCount_.emplace(name, n);
    size_t& most = result_.maxObjects[name];
    most = std::max(most, n);
    // Re-entering a scene builds it afresh: anything beyond what it first had is left over
    // from earlier visits (kept objects that pile up, copies that never go).
    if (!first && n > it->second + 32)
      fault("scene " + name + " has " + std::to_string(n) + " objects on entry, " +
            std::to_string(it->second) + " the first time: objects pile up across visits");
  }

  static bool persistentRoot(const eng::Engine& e, const eng::GameObject* o) {
    while (o->parent()) o = o->parent();
    auto& kept = e.persistentObjects();
    return std::find(kept.begin(), kept.end(), o) != kept.end();
  }

  void checkFrame() {
    auto& e = driver_->engine();
    const auto& objects = e.allObjects();
    // Sorted vectors and exact type tests: this runs after every frame of a long soak.
    live_.clear();
    components_.clear();
    int createdCuePlayers = 0;
    bool instanceFound = AudioScript::instance == nullptr;
#ifdef MM_SOAK_ADS
    int adsManagers = 0;
    bool adsFound = MobAdsNetwork::instance == nullptr;
#endif
    // An object destroyed while a scene is being built goes at the end of the next frame; one
    // that outlives two frame ends is never going.
    std::vector<unsigned long long> dying;
    for (auto* o : objects) {
      if (o->destroyed()) {
        if (std::find(dying_.begin(), dying_.end(), o->serial()) != dying_.end())
          fault("destroyed object '" + o->name() + "' outlived the end of its frame");
        dying.push_back(o->serial());
      }
      live_.push_back(o);
      for (auto& c : o->components()) {
        components_.push_back(c.get());
        // One program, linked statically: each type has one type_info, so addresses compare.
        const eng::Component& component = *c;
        const std::type_info* type = &typeid(component);
        if (type == &typeid(AudioScript)) {
          auto* a = static_cast<AudioScript*>(c.get());
          if (a->bgMusicAudioSource && !a->removed() && !o->destroyed()) ++createdCuePlayers;
          if (a == AudioScript::instance) {
            instanceFound = true;
            if (!persistentRoot(e, o))
              fault("the published cue player would end with its scene: it must be kept");
          }
        }
#ifdef MM_SOAK_ADS
        if (type == &typeid(MobAdsNetwork)) {
          auto* m = static_cast<MobAdsNetwork*>(c.get());
          if (!m->removed() && !o->destroyed()) ++adsManagers;
          if (m == MobAdsNetwork::instance) adsFound = true;
        }
#endif
      }
    }
    dying_ = std::move(dying);
    if (!instanceFound) fault("AudioScript::instance points at no live cue player");
    if (createdCuePlayers > 1)
      fault(std::to_string(createdCuePlayers) + " cue players live in scene " + e.sceneName());
#ifdef MM_SOAK_ADS
    if (!adsFound) fault("MobAdsNetwork::instance points at no live ads manager");
    if (adsManagers > 1) fault(std::to_string(adsManagers) + " ads managers live");
#endif
    std::sort(live_.begin(), live_.end());
    std::sort(components_.begin(), components_.end());
    for (auto* owner : e.routineOwners())
      if (!std::binary_search(components_.begin(), components_.end(), owner))
        fault("a timed routine outlived its owner");
    for (const eng::GameObject* t : e.tweens().targets())
      if (!std::binary_search(live_.begin(), live_.end(), t)) fault("a tween outlived its object");

    if (StaticVariables::noteSort < noteSort_)
      fault("noteSort fell from " + std::to_string(noteSort_) + " to " +
            std::to_string(StaticVariables::noteSort));
    noteSort_ = StaticVariables::noteSort;

    // Whatever a child does, the grown-ups' gate holds.
    if (ParentalGate::passes > 0) fault("a random child passed the grown-ups' gate");

    // The file is written from the values in memory: while those stand still, so does it.
    if (e.settings().values() != lastValues_ || !e.settings().persistent()) {
      lastValues_ = e.settings().values();
      checkProgress(lastValues_, "in memory");
      checkStoredFile(e.settings());
    }
  }

  void checkProgress(const Values& v, const char* where) {
    auto readString = [&](const std::string& k) -> std::string {
      auto it = v.find(k);
      if (it == v.end()) return {};
      if (auto* s = std::get_if<std::string>(&it->second)) return *s;
      return {};
    };
    for (const char* k : kProgressKeys) {
      bool set = readString(k) == "true";
      if (set)
        progress_.insert(k);
      else if (progress_.count(k))
        fault(std::string("progress key ") + k + " lost " + where);
    }
    auto it = v.find("unlock");
    bool unlocked =
        it != v.end() && std::holds_alternative<int>(it->second) && std::get<int>(it->second) == 1;
    if (unlocked)
      unlock_ = true;
    else if (unlock_)
      fault(std::string("\"unlock\" no longer 1 ") + where);
  }

  void checkStoredFile(const eng::Settings& s) {
    if (!s.persistent()) fault("the settings are no longer written to " + s.file().string());
    struct stat st {};
    if (::stat(s.file().c_str(), &st) != 0) {
      if (!s.values().empty()) fault("the settings file is gone while settings are held");
      return;
    }
    bool changed = st.st_ino != fileStat_.st_ino || st.st_size != fileStat_.st_size ||
                   st.st_mtim.tv_sec != fileStat_.st_mtim.tv_sec ||
                   st.st_mtim.tv_nsec != fileStat_.st_mtim.tv_nsec;
    if (changed) {
      fileStat_ = st;
      std::ifstream in(s.file(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      auto j = nlohmann::json::parse(ss.str(), nullptr, false);
      if (j.is_discarded() || !j.is_object()) fault("the settings file does not parse");
      fileValues_.clear();
      for (auto& [k, v] : j.items()) {
        if (v.is_string())
          fileValues_[k] = v.get<std::string>();
        else if (v.is_number_integer())
          fileValues_[k] = v.get<int>();
        else
          fault("the settings file holds a value of a kind never written: " + k);
      }
      checkProgress(fileValues_, "in the settings file");
    }
    // Written through on every change: the file holds what the game holds.
    if (fileValues_ != s.values()) fault("the settings file lags behind the settings in memory");
  }

  void fail(const std::string& what) {
    SoakFailure f;
    f.event = event_;
    f.what = what;
    if (driver_) {
      f.frame = driver_->engine().frameCount();
      f.scene = driver_->engine().sceneName();
    }
    result_.failure = f;
  }

  // ------------------------------------------------------------ the child

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  bool chance(int perMille) { return pick(1000) < perMille; }

  eng::Vec3 anywhere() {
    // Mostly on the 2:3 view, now and then a little off it.
    return {between(-3.6f, 3.6f), between(-5.3f, 5.3f), 0};
  }

  struct Targets {
    std::vector<eng::GameObject*> enabledButtons, disabledButtons, colliders, shown;
  };
  Targets targets() {
    Targets t;
    for (auto* o : driver_->engine().allObjects()) {
      if (!o->activeInHierarchy()) continue;
      if (auto* b = o->GetComponent<eng::Button>())
        (b->interactable ? t.enabledButtons : t.disabledButtons).push_back(o);
      if (auto* c = o->GetComponent<eng::Collider>(); c && c->enabled()) t.colliders.push_back(o);
      if (o->GetComponent<eng::SpriteRenderer>()) t.shown.push_back(o);
    }
    return t;
  }
  template <class V>
  eng::GameObject* oneOf(const V& v) {
    return v.empty() ? nullptr : v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
  }

  eng::Vec2 screen(eng::Vec3 w) { return driver_->toScreen(w); }
  void down(eng::Vec3 w) { driver_->engine().pointerDown(screen(w)); }
  void moveTo(eng::Vec3 w) { driver_->engine().pointerMove(screen(w)); }
  void up(eng::Vec3 w) { driver_->engine().pointerUp(screen(w)); }

  void say(const std::string& what) {
    if (o_.trace && o_.traceFrom >= 0 && event_ >= o_.traceFrom) o_.trace(event_, what);
  }
  static std::string at(eng::Vec3 w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", w.x, w.y);
    return buf;
  }
  std::string named(const eng::GameObject* o) {
    return "'" + o->name() + "' in " + driver_->engine().sceneName();
  }

  void tapAt(eng::Vec3 w, int holdFrames = 1) {
    down(w);
    for (int i = 0; i < holdFrames; ++i) frame();
    up(w);
    frame();
  }

  void drag(eng::Vec3 from, eng::Vec3 to, int steps) {
    down(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(steps);
      moveTo(from + (to - from) * f);
      frame();
    }
    up(to);
    frame();
  }

  void circle(eng::Vec3 centre, float radius, int steps, float turns) {
    down(centre + eng::Vec3{radius, 0, 0});
    frame();
    float dir = chance(500) ? 1.0f : -1.0f;
    for (int i = 1; i <= steps; ++i) {
      float a = dir * turns * 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
      moveTo(centre + eng::Vec3{radius * std::cos(a), radius * std::sin(a), 0});
      frame();
    }
    up(centre);
    frame();
  }

  void typeThePin() {
    std::string pin = driver_->engine().settings().GetString("pinNumber");
    if (pin.empty()) pin = "7395";
    say("types the PIN " + pin + " and Enter in " + driver_->engine().sceneName());
    for (char c : pin) {
      if (auto* k = driver_->find(std::string("key") + c)) tapAt(k->position());
    }
    if (auto* k = driver_->find("keyEnter")) tapAt(k->position());
  }

  void playOneEvent() {
    auto& e = driver_->engine();
    e.takeSounds();
    e.takeUrls();
    e.log().take();
    if (chance(o_.restartPerMille)) {
      say("the program is killed and started again");
      restart();
      return;
    }
    if (!o_.stayIn.empty() && e.sceneName() != o_.stayIn) {
      say("comes back to " + o_.stayIn);
      e.LoadScene(o_.stayIn);
      frame();
    }
    int r = pick(1000);
    auto t = targets();
    if (r < 330) {
      auto* b = chance(900) || t.disabledButtons.empty() ? oneOf(t.enabledButtons)
                                                         : oneOf(t.disabledButtons);
      if (!b) b = oneOf(t.disabledButtons);
      if (b) {
        say("taps button " + named(b));
        tapAt(b->position(), 1 + pick(3));
        return;
      }
      r = 330;  // nothing to tap: something else
    }
    if (r < 420) {
      eng::Vec3 w = anywhere();
      say("taps at " + at(w));
      tapAt(w, 1 + pick(2));
    } else if (r < 480) {
      eng::Vec3 w =
          chance(500) || t.colliders.empty() ? anywhere() : oneOf(t.colliders)->position();
      int hold = 1 + pick(90);
      say("presses at " + at(w) + " for " + std::to_string(hold) + " frames");
      tapAt(w, hold);
    } else if (r < 590 && !t.colliders.empty()) {
      auto* from = oneOf(t.colliders);
      auto* to = chance(600) ? oneOf(t.colliders) : oneOf(t.shown);
      eng::Vec3 end = to ? to->position() : anywhere();
      int steps = 3 + pick(30);
      say("drags " + named(from) + " to " + at(end) + " in " + std::to_string(steps) + " steps");
      drag(from->position(), end, steps);
    } else if (r < 660) {
      eng::Vec3 centre =
          !t.colliders.empty() && chance(700) ? oneOf(t.colliders)->position() : anywhere();
      float radius = between(0.1f, 1.2f), turns = between(0.5f, 4);
      int steps = 8 + pick(60);
      say("circles around " + at(centre) + " r " + std::to_string(radius) + " turns " +
          std::to_string(turns));
      circle(centre, radius, steps, turns);
    } else if (r < 710) {
      eng::Vec3 a = anywhere(), b = anywhere();
      say("drags from " + at(a) + " to " + at(b));
      drag(a, b, 2 + pick(20));
    } else if (r < 770) {
      auto* b = oneOf(t.enabledButtons);
      eng::Vec3 w = b && chance(700) ? b->position() : anywhere();
      int n = 3 + pick(15);
      say("hammers " + std::to_string(n) + " taps at " + at(w));
      for (int i = 0; i < n; ++i) {
        down(w);
        if (chance(300)) frame(0);
        up(w);
        if (chance(500)) frame(chance(500) ? 0 : GameDriver::kFrame);
      }
      frame();
    } else if (r < 810) {
      say("presses the back key in " + e.sceneName());
      e.backKey();
      frame();
    } else if (r < 830 && driver_->find("keyEnter")) {
      typeThePin();
    } else if (r < 860) {
      int i = o_.stayIn.empty() ? pick(static_cast<int>(e.buildList().size()))
                                : e.sceneIndex(o_.stayIn);
      say("loads scene " + e.buildList()[static_cast<size_t>(i)].name);
      e.LoadScene(i);
      frame();
    } else {
      int n = 1 + pick(40);
      say("waits " + std::to_string(n) + " frames in " + e.sceneName());
      for (int i = 0; i < n; ++i) frame();
    }
  }

  const SoakOptions& o_;
  std::mt19937_64 rng_;
  fs::path dataDir_;
  std::unique_ptr<GameDriver> driver_;
  SoakResult result_;
  long event_ = -1;
  std::string entered_;
  std::map<std::string, size_t> firstCount_;
  std::set<std::string> progress_;
  bool unlock_ = false;
  int noteSort_ = 0;
  struct stat fileStat_ {};
  Values fileValues_, lastValues_;
  std::set<std::string> errors_;
  std::vector<unsigned long long> dying_;
  std::vector<const eng::GameObject*> live_;
  std::vector<const eng::Component*> components_;
};

}  // namespace

SoakResult runSoak(const SoakOptions& options) { return Soak(options).run(); }

std::string replayCommand(const SoakOptions& o, const SoakFailure& f) {
  return "mm-soak --seed " + std::to_string(o.seed) + " --events " + std::to_string(o.events) +
         (o.finishedGame ? " --finished" : "") + " --replay-until " + std::to_string(f.event);
}

}  // namespace mm

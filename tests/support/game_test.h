#pragma once
// The real game played headless, as a child would, in a fresh data folder: taps by object
// name, waits of game time, and reads of what the screen shows, the stored settings, the
// sounds and the log. Each test folder's fixture adds only what its screens need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "support/game_options.h"
#include "support/temp_dir.h"

namespace mm::test {

class GameTest : public ::testing::Test {
 protected:
  // A new run of the game on `data` (stored settings survive between runs). The earlier run
  // ends first, so its teardown cannot undo the new run's start.
  mm::GameDriver& open(std::optional<std::string> scene = std::nullopt, unsigned long long seed = 1,
                       bool newProcess = true) {
    driver.reset();
    GameDriver::Options o = options();
    o.dataDir = data;
    o.scene = std::move(scene);
    o.seed = seed;
    o.newProcess = newProcess;
    driver = std::make_unique<GameDriver>(o);
    return *driver;
  }
  // Forgets the sounds and log lines so far.
  void drain() {
    driver->takeSounds();
    driver->takeLog();
  }
  // Stored settings written before a run, as an earlier run would have left them.
  void stored(const std::string& key, int value) {
    GameDriver::Options o = options();
    o.dataDir = data;
    o.scene = "Showcase";
    GameDriver earlier(o);
    earlier.engine().settings().SetInt(key, value);
  }

  GameDriver& d() { return *driver; }
  eng::Engine& engine() { return driver->engine(); }
  double now() const { return driver->engine().time(); }

  // The first object of that name, shown or not.
  eng::GameObject* obj(const std::string& name) const { return driver->findAny(name); }
  template <class T>
  T* component(const std::string& name) const {
    auto* o = obj(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* needed(const std::string& name) const {
    auto* c = component<T>(name);
    if (!c) ADD_FAILURE() << "no object \"" << name << "\" with that component";
    return c;
  }
  // Whether some live object of that name is shown.
  bool shown(const std::string& name) const { return driver->find(name) != nullptr; }
  // The reads below fail the test when the object is missing, so a renamed object cannot
  // pass for a hidden or disabled one.
  std::string text(const std::string& name) const {
    auto* t = needed<eng::TextLabel>(name);
    return t ? t->text : "<none>";
  }
  bool interactable(const std::string& name) const {
    auto* b = needed<eng::Button>(name);
    return b && b->interactable;
  }
  bool boxOn(const std::string& name) const {
    auto* c = needed<eng::Collider2D>(name);
    return c && c->enabled();
  }
  int order(const std::string& name) const {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->order;
  }
  eng::Color colorOf(const std::string& name) const {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->color;
  }
  float alpha(const std::string& name) const { return colorOf(name).a; }

  // Live, shown objects of that name (copies of one object share it).
  std::vector<eng::GameObject*> shownNamed(const std::string& name) const {
    std::vector<eng::GameObject*> out;
    for (auto* o : driver->engine().allObjects())
      if (o->name() == name && !o->destroyed() && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  int countShown(const std::string& name) const {
    return static_cast<int>(shownNamed(name).size());
  }
  // Whether `o` is still an object of the game (a destroyed one is freed, so never read it).
  bool alive(const eng::GameObject* o) const {
    auto all = driver->engine().allObjects();
    return std::find(all.begin(), all.end(), o) != all.end() && !o->destroyed();
  }

  eng::Settings& prefs() { return driver->engine().settings(); }
  std::string pref(const std::string& key) const {
    return driver->engine().settings().GetString(key);
  }
  int prefInt(const std::string& key) const { return driver->engine().settings().GetInt(key); }

  // Clips started since the last read of the sounds, in order.
  std::vector<std::string> startedClips() {
    std::vector<std::string> out;
    for (auto& e : driver->takeSounds())
      if (e.start) out.push_back(e.clip);
    return out;
  }
  int soundStarts(const std::string& clip) {
    auto clips = startedClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
  // Whether the whole log of this run holds that line.
  bool logged(const std::string& line) const {
    auto& all = driver->engine().log().all();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  static long count(const std::vector<std::string>& v, const std::string& s) {
    return std::count(v.begin(), v.end(), s);
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return count(v, s) > 0;
  }

  // Taps objects by name, in order ("key2", "keyEnter", ...), each a full press and release.
  void tapAll(std::initializer_list<const char*> names) {
    for (auto* n : names) ASSERT_TRUE(driver->tap(n)) << n;
  }
  // Types a number on the keypad, digit by digit.
  void type(const std::string& digits) {
    for (char ch : digits) ASSERT_TRUE(driver->tap(std::string("key") + ch)) << "key" << ch;
  }
  // Frames until `name` is shown; the game time that took, or -1 after `limit` seconds.
  double untilShown(const std::string& name, double limit = 10) {
    const double t0 = now();
    while (now() - t0 < limit) {
      if (shown(name)) return now() - t0;
      driver->frames(1);
    }
    return shown(name) ? now() - t0 : -1;
  }

  void TearDown() override { driver.reset(); }

  testing_support::TempDir dir;
  std::filesystem::path data = dir.path();
  std::unique_ptr<GameDriver> driver;
};

inline void expectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

inline void expectAt(const eng::GameObject* o, float x, float y, float tol = 1e-3f) {
  ASSERT_NE(o, nullptr);
  EXPECT_NEAR(o->position().x, x, tol) << o->name();
  EXPECT_NEAR(o->position().y, y, tol) << o->name();
}

}  // namespace mm::test

#pragma once
// Plays one of the other cash machine services headless, as a child would: taps by name,
// waits in game time, and reads what the screen shows, the stored keys and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless/game_driver.h"
#include "support/temp_dir.h"

class ServiceScene : public ::testing::Test {
 protected:
  void open(const std::string& scene, unsigned long long seed = 1) {
    mm::GameDriver::Options o;
    o.game = app::game();
    o.dataDir = dir.path();
    o.scene = scene;
    o.seed = seed;
    driver = std::make_unique<mm::GameDriver>(o);
    driver->takeLog();
  }
  mm::GameDriver& d() { return *driver; }
  double now() const { return driver->engine().time(); }

  bool shown(const std::string& name) const {
    auto* o = driver->findAny(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& name) const {
    auto* o = driver->findAny(name);
    auto* t = o ? o->GetComponent<eng::TextLabel>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool interactable(const std::string& name) const {
    auto* o = driver->findAny(name);
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    return b && b->interactable;
  }
  bool boxOn(const std::string& name) const {
    auto* o = driver->findAny(name);
    auto* c = o ? o->GetComponent<eng::Collider2D>() : nullptr;
    return c && c->enabled();
  }
  std::string pref(const std::string& key) const {
    return driver->engine().settings().GetString(key);
  }
  int prefInt(const std::string& key) const { return driver->engine().settings().GetInt(key); }

  // Taps keys by name, in order ("key2", "keyEnter", ...), each a full press and release.
  void tapAll(std::initializer_list<const char*> names) {
    for (auto* n : names) ASSERT_TRUE(driver->tap(n)) << n;
  }
  // Types a number on the keypad, digit by digit.
  void type(const std::string& digits) {
    for (char ch : digits) ASSERT_TRUE(driver->tap(std::string("key") + ch)) << ch;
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
  // The clips started since the last call.
  std::vector<std::string> startedClips() {
    std::vector<std::string> out;
    for (auto& e : driver->takeSounds())
      if (e.start) out.push_back(e.clip);
    return out;
  }
  static long count(const std::vector<std::string>& v, const std::string& s) {
    return std::count(v.begin(), v.end(), s);
  }
  // Log lines other than the per-frame click counters that the keypad screens write (short
  // numbers without a leading zero; the entries the tests type are three or four digits).
  std::vector<std::string> logWithoutCounters() {
    std::vector<std::string> out;
    for (auto& l : driver->takeLog()) {
      const bool digits = !l.empty() && std::all_of(l.begin(), l.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
      const bool counter = digits && l.size() <= 2 && (l.size() == 1 || l[0] != '0');
      if (!counter) out.push_back(l);
    }
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<mm::GameDriver> driver;
};

// One frame of slack either way for timeline checks.
constexpr double kFrameSlack = 1.5 / 60.0;

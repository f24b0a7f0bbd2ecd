#pragma once
// Plays the vending scenes as a child does: taps by object name, the product in the tray by
// where it lies, waits of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game.h"
#include "game/vending/vendingController_t.h"
#include "platform/headless/game_driver.h"
#include "support/temp_dir.h"

class VendingTest : public ::testing::Test {
 protected:
  // Where a dropped product lies, and how long each stage takes.
  static constexpr eng::Vec3 kTray{-0.56f, -2.94f, 0};
  static constexpr double kCoinFlight = 2.5;
  static constexpr double kDispense = 2.0;
  static constexpr double kPresentation = 5.0;
  static constexpr double kSlack = 0.1;

  void open(const std::string& scene) {
    driver = std::make_unique<mm::GameDriver>(
        mm::GameDriver::Options{.game = app::game(), .dataDir = dir.path(), .scene = scene});
    driver->takeSounds();
    driver->takeLog();
  }
  mm::GameDriver& d() { return *driver; }
  vendingController_t& vc() { return *vendingController_t::obj; }

  void insertCoin() {
    ASSERT_TRUE(d().tap("coinButton"));
    d().wait(kCoinFlight + kSlack);
  }
  void keyIn(const std::string& letter, const std::string& number) {
    ASSERT_TRUE(d().tap(letter));
    ASSERT_TRUE(d().tap(number));
    ASSERT_TRUE(d().tap("okButton"));
  }
  // Presses and lets go of the product in the tray.
  void tapTray() {
    d().press(kTray);
    d().release();
  }
  void buy(const std::string& letter, const std::string& number) {
    insertCoin();
    keyIn(letter, number);
    d().wait(kDispense + kSlack);
    tapTray();
    d().wait(kPresentation + kSlack);
  }

  bool interactable(const std::string& name) {
    auto* o = d().findAny(name);
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    return b && b->interactable;
  }
  bool shown(const std::string& name) {
    auto* o = d().findAny(name);
    return o && o->activeInHierarchy();
  }
  // Live objects of that name (a product on the shelf and its dropped copies share it).
  int countNamed(const std::string& name) {
    auto all = d().engine().allObjects();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](eng::GameObject* o) {
      return o->name() == name && !o->destroyed() && o->activeInHierarchy();
    }));
  }
  // Whether `o` is still an object of the game (a destroyed one is freed, so never read it).
  bool alive(const eng::GameObject* o) {
    auto all = d().engine().allObjects();
    return std::find(all.begin(), all.end(), o) != all.end() && !o->destroyed();
  }
  int soundStarts(const std::string& clip) {
    int n = 0;
    for (auto& s : d().takeSounds())
      if (s.start && s.clip == clip) ++n;
    return n;
  }
  int hitPlays() { return d().findAny("Hit")->GetComponent<eng::ParticleBurst>()->plays(); }

  testing_support::TempDir dir;
  std::unique_ptr<mm::GameDriver> driver;
};

#pragma once
// Plays the vending scenes as a child does: taps by object name, the product in the tray by
// where it lies, waits of game time.
#include <string>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "game/vending/vendingController_t.h"
#include "support/game_test.h"

class VendingTest : public mm::test::GameTest {
 protected:
  // Where a dropped product lies, and how long each stage takes.
  static constexpr eng::Vec3 kTray{-0.56f, -2.94f, 0};
  static constexpr double kCoinFlight = 2.5;
  static constexpr double kDispense = 2.0;
  static constexpr double kPresentation = 5.0;
  static constexpr double kSlack = 0.1;

  void open(const std::string& scene) {
    GameTest::open(scene);
    drain();
  }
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
  int hitPlays() { return d().findAny("Hit")->GetComponent<eng::ParticleBurst>()->plays(); }
};

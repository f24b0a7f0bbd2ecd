#pragma once
// Plays the withdrawal screen headless as a child would: taps on the keypad, the screwdriver
// dragged by its handle, circles drawn around the screw with press, move and release.
#include <cmath>
#include <string>
#include <vector>

#include "game/shell/GameManager.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "support/game_test.h"

namespace wdtest {

using mm::test::expectNear;

// Where the screwdriver's tip sits relative to the screwdriver (the scene's "driver" child).
constexpr float kTipX = -0.72f;
// The child holds the screwdriver by its handle, to the right of the middle.
constexpr float kGripX = 0.35f;

class WithdrawalTest : public mm::test::GameTest {
 protected:
  void SetUp() override { start(); }

  void start(bool newProcess = true) { open("WithDrawal", 1, newProcess); }

  withDrawlController_t& ctl() {
    auto* c = withDrawlController_t::inScene();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  std::string amountText() { return ctl().pinTxt->text; }
  static void readyMachine() {
    GameManager::Instance()->IsCash = true;
    GameManager::Instance()->IsRecsipt = true;
  }

  // Types the digits of `text` and presses Enter.
  void typeAndEnter(const std::string& text) {
    type(text);
    ASSERT_TRUE(d().tap("keyEnter"));
  }

  // Picks up the screwdriver by its handle and jumps its tip onto `target` in one move.
  void takeScrewDriverTo(eng::Vec3 target) {
    auto* sd = obj("screwDriver");
    ASSERT_NE(sd, nullptr);
    eng::Vec3 grip = sd->position() + eng::Vec3{kGripX, 0, 0};
    d().press(grip);
    d().move(target + eng::Vec3{kGripX - kTipX, 0, 0});
  }
  void bringScrewDriverTo(const std::string& screwName) {
    takeScrewDriverTo(obj(screwName)->position());
    d().release();
  }

  // Presses on the top view and circles the pointer around its middle: `steps` moves of
  // `stepDeg` degrees each (positive is counter-clockwise), then releases.
  void circle(int steps, float stepDeg, float radius = 0.45f, bool releaseAfter = true) {
    auto* top = obj("screwDriverTop");
    ASSERT_NE(top, nullptr);
    eng::Vec3 c = top->position();
    float a = 0;
    d().press(c + eng::Vec3{radius, 0, 0});
    for (int i = 0; i < steps; ++i) {
      a += stepDeg * eng::kDegToRad;
      d().move(c + eng::Vec3{radius * std::cos(a), radius * std::sin(a), 0});
    }
    if (releaseAfter) d().release();
  }

  // Drags an item (cash or roll) so that it ends at `to`, keeping the grip point.
  void dragItemTo(const std::string& name, eng::Vec3 to, bool releaseAfter = true) {
    auto* item = obj(name);
    ASSERT_NE(item, nullptr);
    eng::Vec3 grip = item->position() + eng::Vec3{0.1f, 0.05f, 0};
    d().press(grip);
    d().move(grip + (to - item->position()) * 0.5f);
    d().move(to + eng::Vec3{0.1f, 0.05f, 0});
    if (releaseAfter) d().release();
  }

  // The cash refill from the accepted amount to the keypad coming back.
  void loosenAll(const std::vector<int>& order);
  void tightenAll();
  void doCashRefill(const std::vector<int>& order = {0, 1, 2, 3});
  void doReceiptRefill();
};

}  // namespace wdtest

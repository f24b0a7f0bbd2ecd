#pragma once
// Plays the withdrawal screen headless as a child would: taps on the keypad, the screwdriver
// dragged by its handle, circles drawn around the screw with press, move and release.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "game/shell/GameManager.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "platform/headless/game_driver.h"

namespace wdtest {

namespace fs = std::filesystem;

inline fs::path freshDataDir() {
  static int n = 0;
  auto dir = fs::temp_directory_path() /
             ("mm_withdrawal_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Where the screwdriver's tip sits relative to the screwdriver (the scene's "driver" child).
constexpr float kTipX = -0.72f;
// The child holds the screwdriver by its handle, to the right of the middle.
constexpr float kGripX = 0.35f;

class WithdrawalTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override {
    game.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  void start(bool newProcess = true) {
    if (dataDir.empty()) dataDir = freshDataDir();
    mm::GameDriver::Options o;
    o.game = app::game();
    o.dataDir = dataDir;
    o.scene = "WithDrawal";
    o.newProcess = newProcess;
    game.reset();
    game = std::make_unique<mm::GameDriver>(o);
  }

  mm::GameDriver& g() { return *game; }
  withDrawlController_t& ctl() {
    auto* c = withDrawlController_t::inScene();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  eng::GameObject* obj(const std::string& name) { return g().findAny(name); }
  bool shown(const std::string& name) {
    auto* o = obj(name);
    return o && o->activeInHierarchy();
  }
  std::string amountText() { return ctl().pinTxt->text; }
  static void readyMachine() {
    GameManager::Instance()->IsCash = true;
    GameManager::Instance()->IsRecsipt = true;
  }

  // Types the digits of `text` and presses Enter.
  void typeAndEnter(const std::string& text) {
    for (char ch : text) ASSERT_TRUE(g().tap(std::string("key") + ch)) << "key " << ch;
    ASSERT_TRUE(g().tap("keyEnter"));
  }

  // Picks up the screwdriver by its handle and jumps its tip onto `target` in one move.
  void takeScrewDriverTo(eng::Vec3 target) {
    auto* sd = obj("screwDriver");
    ASSERT_NE(sd, nullptr);
    eng::Vec3 grip = sd->position() + eng::Vec3{kGripX, 0, 0};
    g().press(grip);
    g().move(target + eng::Vec3{kGripX - kTipX, 0, 0});
  }
  void bringScrewDriverTo(const std::string& screwName) {
    takeScrewDriverTo(obj(screwName)->position());
    g().release();
  }

  // Presses on the top view and circles the pointer around its middle: `steps` moves of
  // `stepDeg` degrees each (positive is counter-clockwise), then releases.
  void circle(int steps, float stepDeg, float radius = 0.45f, bool releaseAfter = true) {
    auto* top = obj("screwDriverTop");
    ASSERT_NE(top, nullptr);
    eng::Vec3 c = top->position();
    float a = 0;
    g().press(c + eng::Vec3{radius, 0, 0});
    for (int i = 0; i < steps; ++i) {
      a += stepDeg * eng::kDegToRad;
      g().move(c + eng::Vec3{radius * std::cos(a), radius * std::sin(a), 0});
    }
    if (releaseAfter) g().release();
  }

  // Drags an item (cash or roll) so that it ends at `to`, keeping the grip point.
  void dragItemTo(const std::string& name, eng::Vec3 to, bool releaseAfter = true) {
    auto* item = obj(name);
    ASSERT_NE(item, nullptr);
    eng::Vec3 grip = item->position() + eng::Vec3{0.1f, 0.05f, 0};
    g().press(grip);
    g().move(grip + (to - item->position()) * 0.5f);
    g().move(to + eng::Vec3{0.1f, 0.05f, 0});
    if (releaseAfter) g().release();
  }

  int countActive(const std::string& name) {
    int n = 0;
    for (auto* o : g().engine().allObjects())
      if (o->name() == name && !o->destroyed() && o->activeInHierarchy()) ++n;
    return n;
  }
  std::vector<eng::GameObject*> active(const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (auto* o : g().engine().allObjects())
      if (o->name() == name && !o->destroyed() && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  int soundStarts(const std::string& clip) {
    int n = 0;
    for (auto& s : g().takeSounds())
      if (s.start && s.clip == clip) ++n;
    return n;
  }
  bool logged(const std::vector<std::string>& log, const std::string& line) {
    for (auto& l : log)
      if (l == line) return true;
    return false;
  }
  eng::Color colorOf(const std::string& name) {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->color;
  }
  int orderOf(const std::string& name) {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->order;
  }

  // The cash refill from the accepted amount to the keypad coming back.
  void loosenAll(const std::vector<int>& order);
  void tightenAll();
  void doCashRefill(const std::vector<int>& order = {0, 1, 2, 3});
  void doReceiptRefill();

  fs::path dataDir;
  std::unique_ptr<mm::GameDriver> game;
};

inline void expectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace wdtest

#pragma once
// Plays the cash machine scenes headless, as a child would, in a fresh data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless/game_driver.h"

namespace cardtest {

inline std::filesystem::path freshDataDir() {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  auto dir = std::filesystem::temp_directory_path() / "mm_card_tests" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class CardGame : public ::testing::Test {
 protected:
  std::filesystem::path data = freshDataDir();
  std::unique_ptr<mm::GameDriver> game;

  // A new run of the game on the same data folder (stored settings survive).
  void start(const std::string& scene) {
    game.reset();
    game = std::make_unique<mm::GameDriver>(
        mm::GameDriver::Options{.game = app::game(), .dataDir = data, .scene = scene});
  }
  eng::GameObject* obj(const std::string& name) const { return game->findAny(name); }
  bool active(const std::string& name) const {
    auto* o = obj(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& name) const {
    return obj(name)->GetComponent<eng::TextLabel>()->text;
  }
  bool interactable(const std::string& name) const {
    return obj(name)->GetComponent<eng::Button>()->interactable;
  }
  std::string stored(const std::string& key) { return game->engine().settings().GetString(key); }
  int order(const std::string& name) const {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->order;
  }
  float alpha(const std::string& name) const {
    return obj(name)->GetComponent<eng::SpriteRenderer>()->color.a;
  }

  // Clips started since the last call, in order.
  std::vector<std::string> started() {
    std::vector<std::string> out;
    for (auto& e : game->takeSounds())
      if (e.start) out.push_back(e.clip);
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  // The card dragged from where it rests onto the slot, then the insertion played out.
  void insertCard() {
    ASSERT_TRUE(game->press("atm_card"));
    game->move(eng::Vec3{1.8f, -2.6f, 0});
    ASSERT_TRUE(game->move("card_slot"));
    game->release();
    game->wait(1.6);
    ASSERT_TRUE(active("padButton")) << "the keypad appears once the card is in";
  }
  void type(const std::string& digits) {
    for (char d : digits) ASSERT_TRUE(game->tap(std::string("key") + d)) << "key" << d;
  }
  void clearAll(int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(game->tap("keyClear"));
  }
};

inline void expectAt(const eng::GameObject* o, float x, float y, float tol = 1e-3f) {
  ASSERT_NE(o, nullptr);
  EXPECT_NEAR(o->position().x, x, tol) << o->name();
  EXPECT_NEAR(o->position().y, y, tol) << o->name();
}

}  // namespace cardtest

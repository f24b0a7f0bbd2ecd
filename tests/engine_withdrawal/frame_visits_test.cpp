// Each frame visits only the components that need it (those with an Update, the colliders);
// what it visits must be exactly what the whole tree would have given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

std::vector<std::string> g_calls;
int g_starts = 0;

class Ticker : public eng::Copyable<Ticker> {
 public:
  std::string tag;
  void Update() override { g_calls.push_back(tag); }
};
// The override lives in a base between the class and Component.
class DerivedTicker : public Ticker {};
class Starter : public eng::Copyable<Starter> {
 public:
  void Start() override { ++g_starts; }
};
class Toucher : public eng::Component {
 public:
  int touches = 0;
  void OnTriggerEnter3D(eng::Collider3D&) override { ++touches; }
};

struct EngineFixture : ::testing::Test {
  eng::Engine e{eng::EngineConfig{}};
  void SetUp() override {
    g_calls.clear();
    e.addScene("A", [](eng::Scene&) {});
    e.addScene("B", [](eng::Scene&) {});
    e.loadSceneNow("A");
  }
};

TEST_F(EngineFixture, UpdateReachesEveryOverrideAndOnlyActiveStartedOnes) {
  auto* keeper = e.create("keeper");
  keeper->AddComponent<Ticker>()->tag = "kept";
  e.DontDestroyOnLoad(keeper);
  e.create("a")->AddComponent<Ticker>()->tag = "a";
  e.create("b")->AddComponent<DerivedTicker>()->tag = "derived";
  auto* hidden = e.create("hidden");
  hidden->AddComponent<Ticker>()->tag = "hidden";
  hidden->SetActive(false);
  auto* parent = e.create("parent");
  e.create("child", parent)->AddComponent<Ticker>()->tag = "child";
  parent->SetActive(false);

  e.step(0.01);
  // The scene's components first, then those kept across loads.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "derived", "kept"}));

  g_calls.clear();
  parent->SetActive(true);
  auto* late = e.create("late")->AddComponent<Ticker>();
  late->tag = "late";
  e.step(0.01);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "derived", "child", "late", "kept"}));

  g_calls.clear();
  e.create("a2")->AddComponent<Ticker>()->tag = "unused";
  late->gameObject().RemoveComponent(late);
  e.step(0.01);
  e.LoadScene("B");
  e.step(0.01);  // the old scene's components are gone with it
  g_calls.clear();
  e.step(0.01);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EngineFixture, ACopyOfAStartedComponentStartsAndUpdatesItself) {
  auto* original = e.create("original");
  g_starts = 0;
  original->AddComponent<Starter>();
  original->AddComponent<Ticker>()->tag = "t";
  e.step(0.01);
  ASSERT_EQ(g_starts, 1);
  auto* copy = e.Instantiate(original, {1, 0, 0});
  g_calls.clear();
  e.step(0.01);
  EXPECT_NE(copy->GetComponent<Starter>(), nullptr);
  EXPECT_EQ(g_starts, 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"t", "t"}));
}

TEST_F(EngineFixture, ContactsComeFromCollidersAttachedAtRunTimeAndStopWhenTheyGo) {
  auto* trigger = e.create("trigger");
  auto* box = trigger->AddComponent<eng::Collider3D>();
  box->isTrigger = true;
  auto* t = trigger->AddComponent<Toucher>();
  auto* mover = e.create("mover", nullptr, {5, 0, 0});
  mover->AddComponent<eng::Collider3D>();
  e.step(0.01);
  EXPECT_EQ(t->touches, 0);

  mover->setPosition({0.5f, 0, 0});
  e.step(0.01);
  EXPECT_EQ(t->touches, 1);
  e.step(0.01);
  EXPECT_EQ(t->touches, 1);  // once, when the touch begins

  // Away, then back with its collider gone: nothing.
  mover->setPosition({5, 0, 0});
  e.step(0.01);
  mover->RemoveComponent<eng::Collider3D>();
  mover->setPosition({0.5f, 0, 0});
  e.step(0.01);
  e.step(0.01);
  EXPECT_EQ(t->touches, 1);

  // A new collider on the same object touches again; one on a hidden object does not.
  mover->AddComponent<eng::Collider3D>();
  e.step(0.01);
  EXPECT_EQ(t->touches, 2);
  auto* hidden = e.create("hidden", nullptr, {0.2f, 0, 0});
  hidden->AddComponent<eng::Collider3D>();
  hidden->SetActive(false);
  e.step(0.01);
  EXPECT_EQ(t->touches, 2);
}

}  // namespace

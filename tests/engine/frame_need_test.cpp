// When a frame is worth drawing: still screens cost nothing, and sleeping never costs a
// routine its time.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine_fixture.h"
#include "support/sleeping_screen.h"

using namespace eng;

namespace {

// Changes a text after a wait, then stays still.
class LateWord : public Component {
 public:
  TextLabel* label = nullptr;
  double due = 5;
  std::vector<double> firedAt;
  void Start() override { StartCoroutine(run()); }
  Routine run() {
    co_await wait(due);
    firedAt.push_back(gameObject().engine().time());
    label->text = "now";
  }
};

class FrugalTest : public EngineTest {
 protected:
  void load() {
    EngineTest::load();
    sleeper = std::make_unique<testing_support::SleepingScreen>(*engine);
  }
  bool needed() { return sleeper->needed(); }
  int frames(int n) { return sleeper->frames(n); }
  int runSleeping(double seconds) { return sleeper->run(seconds); }
  std::unique_ptr<testing_support::SleepingScreen> sleeper;
};

}  // namespace

TEST_F(FrugalTest, AStillSceneNeedsNoFrameAndWakesForADueRoutineAtItsTime) {
  LateWord* late = nullptr;
  build = [&](Scene& s) {
    auto* o = s.create("word");
    o->AddComponent<SpriteRenderer>("a.svg", Vec2{1, 1});
    late = o->AddComponent<LateWord>();
    late->label = o->AddComponent<TextLabel>("soon", 0.5f);
  };
  load();
  frames(2);
  EXPECT_FALSE(needed());
  // Started in the first step, so due five seconds after it.
  const double due = engine->nextDueTime();
  EXPECT_NEAR(due, 5.0 + 1.0 / 60, 1e-9);

  // Nearly five seconds of nothing: no frame drawn at all.
  EXPECT_EQ(runSleeping(due - engine->time() - 0.01), 0);
  EXPECT_TRUE(late->firedAt.empty());
  // The routine fires in the step that reaches its time, exactly then.
  runSleeping(0.01);
  ASSERT_EQ(late->firedAt.size(), 1u);
  EXPECT_NEAR(late->firedAt[0], due, 1e-9);
  EXPECT_TRUE(needed());
  // One frame shows the new word, one more settles, then it is still again.
  EXPECT_LE(runSleeping(10), 1);
  EXPECT_FALSE(needed());
  EXPECT_EQ(engine->nextDueTime(), std::numeric_limits<double>::infinity());
}

TEST_F(FrugalTest, ATweenStartedByInputIsDrawnOnTheNextFrame) {
  GameObject* door = nullptr;
  build = [&](Scene& s) {
    door = s.create("door", nullptr, {0, 2, 0});
    door->AddComponent<SpriteRenderer>("door.svg", Vec2{2, 1});
    auto* key = s.create("key", nullptr, {0, -2, 0});
    key->AddComponent<SpriteRenderer>("key.svg", Vec2{1, 1});
    key->AddComponent<Button>([&] { tween::moveY(door, -1, 1.0); });
    key->setLayer(Layer::UI);
  };
  load();
  frames(2);
  ASSERT_FALSE(needed());

  engine->pointerDown(screen({0, -2, 0}));
  EXPECT_TRUE(needed());  // the press waits for a step
  frames(1);
  EXPECT_TRUE(needed());  // the key is drawn pressed
  engine->pointerUp();
  frames(1);
  float before = door->position().y;
  EXPECT_TRUE(needed());
  frames(1);
  EXPECT_LT(door->position().y, before);

  // The tween's frames are all drawn; once it ends the scene is still again.
  EXPECT_GE(runSleeping(1.5), 50);
  EXPECT_FLOAT_EQ(door->position().y, -1);
  EXPECT_FALSE(needed());
}

TEST_F(FrugalTest, WhatKeepsFramesComingAndWhatDoesNot) {
  GameObject* obj = nullptr;
  TextLabel* label = nullptr;
  ParticleBurst* burst = nullptr;
  build = [&](Scene& s) {
    obj = s.create("obj");
    label = obj->AddComponent<TextLabel>("hello", 0.5f);
    burst = obj->AddComponent<ParticleBurst>();
  };
  load();
  frames(2);
  ASSERT_FALSE(needed());

  // Changed from outside a step: noticed before the next step is skipped.
  label->text = "bye";
  EXPECT_TRUE(needed());
  frames(2);
  EXPECT_FALSE(needed());
  obj->SetActive(false);
  EXPECT_TRUE(needed());
  obj->SetActive(true);
  frames(2);

  // A burst keeps frames coming for its whole flight, with nothing due.
  burst->Play();
  EXPECT_GT(runSleeping(burst->lifetime + 0.5), 90);
  EXPECT_FALSE(needed());

  // An endless pulse keeps them coming; paused, it does not.
  tween::scale(obj, 1.1f, 0.5).loops(-1, LoopType::PingPong);
  frames(1);
  EXPECT_TRUE(needed());
  tween::pause(obj);
  frames(2);
  EXPECT_FALSE(needed());

  // A delayed call is due at its time and leaves nothing behind.
  obj->GetComponent<ParticleBurst>()->Invoke([] {}, 2.5);
  EXPECT_NEAR(engine->nextDueTime(), engine->time() + 2.5, 1e-9);
  EXPECT_EQ(runSleeping(3), 0);
  EXPECT_EQ(engine->nextDueTime(), std::numeric_limits<double>::infinity());

  // A scene load asked for is work for the next step.
  engine->LoadScene("Other");
  EXPECT_TRUE(needed());
}

TEST_F(FrugalTest, AColourChangeAloneOnAStillScreenIsDrawn) {
  // Nothing moves and nothing is due: only the colour differs, from a delayed call (in a step)
  // or from outside the steps.
  struct Case {
    const char* what;
    std::function<void(GameObject&)> recolour;
    Color drawn;
  };
  const Color red = Color::hex(0xEE5253);
  const Case cases[] = {
      {"sprite", [&](GameObject& o) { o.GetComponent<SpriteRenderer>()->color = red; }, red},
      {"text", [&](GameObject& o) { o.GetComponent<TextLabel>()->color = red; }, red},
      {"fill", [&](GameObject& o) { o.GetComponent<FillImage>()->color = red; }, red},
      {"faded",
       [&](GameObject& o) { o.GetComponent<SpriteRenderer>()->color.a = 0.5f; },
       {1, 1, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    for (bool inStep : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (inStep ? " in a step" : " outside"));
      GameObject* obj = nullptr;
      build = [&](Scene& s) {
        obj = s.create("thing");
        obj->AddComponent<SpriteRenderer>("a.svg", Vec2{1, 1});
        obj->AddComponent<TextLabel>("hello", 0.5f);
        auto* fill = s.create("bar", obj, {0, -1, 0})->AddComponent<FillImage>();
        fill->setFillAmount(0.5f);
      };
      load();
      frames(3);
      ASSERT_FALSE(needed());
      GameObject& target = std::string(c.what) == "fill" ? *obj->findChild("bar") : *obj;
      if (inStep) {
        obj->GetComponent<SpriteRenderer>()->Invoke([&] { c.recolour(target); }, 1.0);
        EXPECT_EQ(runSleeping(0.9), 0);
      } else {
        c.recolour(target);
        EXPECT_TRUE(needed());
      }
      // The new colour is drawn, once, and settles; then the screen is still again.
      EXPECT_GE(runSleeping(1.5), 1);
      EXPECT_FALSE(needed());
      EXPECT_TRUE(std::any_of(sleeper->list().items.begin(), sleeper->list().items.end(),
                              [&](const render::DrawItem& it) { return it.color == c.drawn; }));
    }
  }
}

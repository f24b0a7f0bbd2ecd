// The hint arrow: where it shows, how it bobs, and the one-frame rule for repeated moves.
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/card/DownArrowEffect.h"
#include "game/card/HintArrow.h"
#include "media_fixture.h"

using eng::Color;

namespace {
class ArrowScript : public eng::Component {
 public:
  std::function<void()> onStart;
  void Start() override {
    if (onStart) onStart();
  }
};
}  // namespace

TEST_F(GameSceneTest, TheArrowShowsAtOnceAndBobsDownThenBack) {
  start([](eng::Scene& s) { kit::hintArrow(s, {0, 0, 0}); });
  auto* arrow = driver->find("Arrow");
  downArrow(1.76f, -1.32f);
  auto* sprite = arrow->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(sprite->color, Color::white());
  EXPECT_NEAR(arrow->position().x, 1.76f, 1e-6);
  EXPECT_NEAR(arrow->position().y, -1.32f, 1e-6);
  // The bob starts just before the next frame's steps; half a second later it is lowest.
  driver->frames(30);
  EXPECT_NEAR(arrow->position().y, -1.52f, 0.002f);
  driver->frames(30);
  EXPECT_NEAR(arrow->position().y, -1.32f, 0.002f);
}

TEST_F(GameSceneTest, OfTwoMovesInOneFrameOnlyTheLastOnesBobRuns) {
  start([](eng::Scene& s) { kit::hintArrow(s, {0, 0, 0}); });
  auto* arrow = driver->find("Arrow");
  downArrow(0, 0);
  downArrow(1, 1);
  driver->frames(1);
  EXPECT_EQ(arrow->GetComponents<DownArrowEffect>().size(), 1u);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 120; ++i) {
    driver->frames(1);
    lowest = std::min(lowest, arrow->position().y);
    highest = std::max(highest, arrow->position().y);
    EXPECT_NEAR(arrow->position().x, 1, 1e-5);
  }
  EXPECT_NEAR(lowest, 0.8f, 0.003f);
  EXPECT_NEAR(highest, 1.0f, 1e-4);
}

TEST_F(GameSceneTest, TheFirstMoveReplacesASidewaysBobAndHidingKeepsTheBobGoing) {
  start([](eng::Scene& s) {
    auto* arrow = kit::hintArrow(s, {0, 2, 0}, true);
    arrow->AddComponent<LeftArrowEffect>();
  });
  auto* arrow = driver->find("Arrow");
  driver->frames(15);
  EXPECT_GT(arrow->position().x, 0.05f);
  downArrow(0, 2);
  driver->frames(20);
  EXPECT_EQ(arrow->GetComponent<LeftArrowEffect>(), nullptr);
  EXPECT_NEAR(arrow->position().x, 0, 1e-5);
  EXPECT_LT(arrow->position().y, 1.9f);
  hideArrow();
  EXPECT_EQ(arrow->GetComponent<eng::SpriteRenderer>()->color, Color::clear());
  float y = arrow->position().y;
  driver->frames(5);
  EXPECT_NE(arrow->position().y, y);  // still bobbing, unseen
}

// Tweens and value animations.
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
GameObject* spriteObject(Scene& s, const char* name) {
  auto* o = s.create(name);
  o->AddComponent<SpriteRenderer>("x.svg", Vec2{1, 1});
  return o;
}
}  // namespace

TEST_F(EngineTest, AMoveTweenEndsOnItsTargetAndItsCompletionCanChainAnother) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  int completions = 0;
  tween::move(o, {1, 2, 0}, 1.0).onComplete([&] {
    ++completions;
    tween::moveY(o, -6, 1.0).onComplete([&] { ++completions; });
  });
  frames(30);
  EXPECT_GT(o->position().x, 0.1f);
  EXPECT_LT(o->position().x, 0.9f);
  frames(31);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(o->position().x, 1, 1e-5);
  frames(62);
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(o->position().x, 1, 1e-5);
  EXPECT_NEAR(o->position().y, -6, 1e-5);
}

TEST_F(EngineTest, ATweenWaitsForItsDelayAndStartsFromWhereTheObjectIsThen) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  tween::moveX(o, 2, 1.0).delay(0.5);
  frames(15);
  o->setPosition({1, 0, 0});  // moved during the delay
  frames(14);
  EXPECT_NEAR(o->position().x, 1, 1e-5);
  frames(62);
  EXPECT_NEAR(o->position().x, 2, 1e-5);
}

TEST_F(EngineTest, TheGreyBlinkRepeatsFromItsStartColourAndPausesWithItsObject) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  auto* sprite = o->GetComponent<SpriteRenderer>();
  tween::color(o, {0.5f, 0.5f, 0.5f, 1}, 1.0).loops(-1, LoopType::Restart);
  frames(90);  // half way through the second pass
  EXPECT_NEAR(sprite->color.r, 0.75f, 0.05f);
  tween::pause(o);
  sprite->color = Color::white();
  frames(30);
  EXPECT_EQ(sprite->color, Color::white());
  tween::resume(o);
  frames(1);
  EXPECT_LT(sprite->color.r, 0.9f);  // picks up where it was paused
  EXPECT_EQ(engine->tweens().countFor(o), 1u);
}

TEST_F(EngineTest, TweensDieWithTheirObject) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  bool completed = false;
  tween::move(o, {1, 1, 0}, 0.5).onComplete([&] { completed = true; });
  engine->Destroy(o);
  frames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine->tweens().count(), 0u);
}

TEST_F(EngineTest, APingPongPathAnimationBobsWithEaseOutSineAndStopsOnlyItsOwnFamily) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  o->setPosition({1.76f, -1.32f, 0});
  anim::MoveTo(o, {.position = Vec3{1.76f, -1.52f, 0},
                   .easeType = Ease::OutSine,
                   .time = 0.5,
                   .loopType = LoopType::PingPong});
  frames(15);  // a quarter second: ease-out sine is past the half way mark
  EXPECT_LT(o->position().y, -1.32f - 0.2f * 0.69f);
  frames(15);
  EXPECT_NEAR(o->position().y, -1.52f, 1e-4);
  frames(30);
  EXPECT_NEAR(o->position().y, -1.32f, 1e-4);
  tween::color(o, Color::clear(), 5.0);
  anim::Stop(o);
  EXPECT_EQ(engine->tweens().countFor(o), 1u);  // the colour tween stays
}

TEST_F(EngineTest, ValueAnimationsBySpeedTakeDistanceOverSpeedAndKeepUnnamedAxes) {
  GameObject* o = nullptr;
  build = [&](Scene& s) { o = spriteObject(s, "o"); };
  load();
  o->setLocalScale({1, 0.7f, 1});
  anim::ScaleTo(
      o, {.x = 0.98f, .easeType = Ease::Linear, .speed = 0.1, .loopType = LoopType::PingPong});
  frames(12);  // one pass is 0.02 / 0.1 = 0.2 s
  EXPECT_NEAR(o->localScale().x, 0.98f, 1e-4);
  EXPECT_NEAR(o->localScale().y, 0.7f, 1e-6);
  frames(12);
  EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4);
}

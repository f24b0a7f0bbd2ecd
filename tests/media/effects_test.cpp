// The decorative effect components.
#include "game/media/Effects.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "media_fixture.h"

namespace {
template <class Effect>
void withEffect(eng::Scene& s) {
  auto* o = kit::sprite(s, "thing", "star.svg", {0, 0, 0}, {1, 1}, 1);
  o->AddComponent<Effect>();
}
float sampleRange(mm::GameDriver& d, eng::GameObject* o, int frames,
                  float (*read)(eng::GameObject*), float& lo, float& hi) {
  lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < frames; ++i) {
    d.frames(1);
    lo = std::min(lo, read(o));
    hi = std::max(hi, read(o));
  }
  return hi - lo;
}
float rot(eng::GameObject* o) { return o->localRotationZ(); }
float sx(eng::GameObject* o) { return o->localScale().x; }
}  // namespace

TEST_F(GameSceneTest, ButtonEffectRocksBetweenPlusAndMinusFiveDegrees) {
  start(withEffect<ButtonEffect>);
  float lo, hi;
  sampleRange(*driver, driver->find("thing"), 120, rot, lo, hi);
  EXPECT_NEAR(hi, 5, 0.05f);
  EXPECT_NEAR(lo, -5, 0.05f);
}

TEST_F(GameSceneTest, RotationTurnsClockwiseAtTwentyDegreesASecond) {
  start(withEffect<Rotation>);
  auto* o = driver->find("thing");
  driver->wait(10);
  EXPECT_NEAR(o->localRotationZ(), 5 - 200, 1.0f);
}

TEST(ScaleBtnEffectTest, PulsesTwiceAsFastOutsideTheSlowScenes) {
  // Scale after two seconds: a slow scene is at the low point of its first pass, any other
  // scene back at full size after two passes.
  auto scaleAfterTwoSeconds = [](const std::string& sceneName) {
    eng::Engine e(eng::EngineConfig{{}, {}, 1});
    e.addScene(sceneName, [](eng::Scene& s) { withEffect<ScaleBtnEffect>(s); });
    e.loadSceneNow(0);
    for (int i = 0; i < 120; ++i) e.step(1.0 / 60);
    return e.Find("thing")->localScale();
  };
  EXPECT_NEAR(scaleAfterTwoSeconds("AtmLogin").x, 0.9f, 1e-3f);
  EXPECT_NEAR(scaleAfterTwoSeconds("WithDrawal").y, 0.9f, 1e-3f);
  EXPECT_NEAR(scaleAfterTwoSeconds("Selection").x, 0.6f, 1e-3f);
  EXPECT_NEAR(scaleAfterTwoSeconds("VendingMenu").x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scaleAfterTwoSeconds("VendingMenu").z, 1.0f);
}

TEST_F(GameSceneTest, ArrowEffectSqueezesOnlyTheWidth) {
  start(withEffect<ArrowEffect>);
  float lo, hi;
  auto* o = driver->find("thing");
  sampleRange(*driver, o, 60, sx, lo, hi);
  EXPECT_NEAR(lo, 0.98f, 1e-3f);
  EXPECT_NEAR(hi, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(o->localScale().y, 1.0f);
}

TEST_F(GameSceneTest, BlinkEffectSwitchesBetweenSeenAndUnseen) {
  start(withEffect<BlinkEffect>);
  auto* sprite = driver->find("thing")->GetComponent<eng::SpriteRenderer>();
  int seen = 0, unseen = 0;
  for (int i = 0; i < 600; ++i) {
    driver->frames(1);
    (sprite->color.a == 1 ? seen : unseen)++;
    ASSERT_TRUE(sprite->color.a == 0 || sprite->color.a == 1);
  }
  EXPECT_GT(seen, 100);
  EXPECT_GT(unseen, 100);
}

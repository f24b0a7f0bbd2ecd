// The service door screws: turning counts only the right way, one step per pointer move, and
// contacts the sequence does not expect leave it intact.
#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/screwTie.h"
#include "game/withdrawal/screwUntie.h"
#include "withdrawal_fixture.h"

namespace wdtest {
namespace {

class WithdrawalScrews : public WithdrawalTest {
 protected:
  // Out of cash, the screwdriver in reach.
  void SetUp() override {
    WithdrawalTest::SetUp();
    typeAndEnter("100");
    d().wait(3.05);
  }
  float topRotation() { return obj("screwDriverTop")->rotationZ(); }
};

TEST_F(WithdrawalScrews, OnlyCounterClockwiseMovesLoosenAScrew) {
  bringScrewDriverTo("screws1");
  ASSERT_NE(obj("screwDriverTop")->GetComponent<screwUntie>(), nullptr);
  d().frames(1);

  // Holding still counts nothing.
  auto* top = obj("screwDriverTop");
  d().press(top->position() + eng::Vec3{0.4f, 0.1f, 0});
  d().frames(120);
  d().release();
  EXPECT_EQ(screwUntie::count, 0);
  EXPECT_FLOAT_EQ(topRotation(), 0);

  // The wrong way neither turns nor counts.
  circle(120, -12);
  EXPECT_EQ(screwUntie::count, 0);
  EXPECT_FLOAT_EQ(topRotation(), 0);

  // The right way: two full turns loosen the screw, which rises as it turns.
  circle(59, 12, 0.45f, /*releaseAfter=*/false);  // 708 degrees
  EXPECT_EQ(screwUntie::count, 59);
  EXPECT_NE(topRotation(), 0);
  EXPECT_GT(obj("screws1")->localScale().x, 1.3f) << "the screw stands out as it turns";
  EXPECT_EQ(obj("screws1")->GetComponent<eng::SpriteRenderer>()->picture, ctl().closeScrew);
  d().move(top->position() + eng::Vec3{0.45f, 0, 0});  // 12 degrees on: 720
  d().release();
  EXPECT_EQ(obj("screws1")->GetComponent<eng::SpriteRenderer>()->picture, ctl().openScrew);
  EXPECT_EQ(obj("screwDriverTop")->GetComponent<screwUntie>(), nullptr);
}

// Two full turns, counted by angle: the same for a fast finger (big steps) and a slow one or a
// fast frame rate (small steps); each screw starts again from nothing.
TEST_F(WithdrawalScrews, TwoFullTurnsLoosenAScrewAtAnySpeed) {
  struct Case {
    const char* screw;
    float stepDeg;
  };
  for (const Case& c :
       {Case{"screws0", 120}, Case{"screws3", 30}, Case{"screws1", 8}, Case{"screws2", 2.5f}}) {
    SCOPED_TRACE(c.screw);
    bringScrewDriverTo(c.screw);
    d().frames(1);
    const int moves = static_cast<int>(std::lround(720 / c.stepDeg));
    circle(moves - 1, c.stepDeg, 0.45f, /*releaseAfter=*/false);
    EXPECT_EQ(obj(c.screw)->GetComponent<eng::SpriteRenderer>()->picture, ctl().closeScrew);
    EXPECT_EQ(ctl().screw, obj(c.screw));
    d().release();
    // The finger may stop and start again: the turn already made still counts.
    auto* top = obj("screwDriverTop");
    const float at = (moves - 1) * c.stepDeg * eng::kDegToRad;
    d().press(top->position() + eng::Vec3{0.45f * std::cos(at), 0.45f * std::sin(at), 0});
    const float next = at + c.stepDeg * eng::kDegToRad;
    d().move(top->position() + eng::Vec3{0.45f * std::cos(next), 0.45f * std::sin(next), 0});
    d().release();
    EXPECT_EQ(obj(c.screw)->GetComponent<eng::SpriteRenderer>()->picture, ctl().openScrew);
    d().wait(2.1);
  }
}

TEST_F(WithdrawalScrews, TipBrushingAScrewWhileSlidingHomeIsIgnored) {
  auto* sd = obj("screwDriver");
  const eng::Vec3 home = sd->position();
  const eng::Vec3 screw = obj("screws0")->position();
  // Let go with the tip beyond the screw, so the way home runs across it.
  takeScrewDriverTo(screw + eng::Vec3{-0.75f, 0.05f, 0});
  EXPECT_FALSE(shown("screwDriverTop"));
  d().release();
  bool crossed = false;
  for (int i = 0; i < 70; ++i) {
    d().frames(1);
    eng::Vec3 tip = obj("driver")->position();
    if (std::fabs(tip.x - screw.x) < 0.3f && std::fabs(tip.y - screw.y) < 0.3f) crossed = true;
  }
  ASSERT_TRUE(crossed) << "the way home should pass over the screw";
  EXPECT_FALSE(shown("screwDriverTop"));
  expectNear(sd->position(), home);
  EXPECT_TRUE(sd->GetComponent<eng::Collider3D>()->enabled());
  EXPECT_TRUE(obj("screws0")->GetComponent<eng::Collider3D>()->enabled());

  // And the sequence goes on as if nothing happened.
  loosenAll({0, 1, 2, 3});
  EXPECT_NEAR(obj("door")->position().y, -0.61f, 1e-3);
}

TEST_F(WithdrawalScrews, SecondScrewReachedInTheSameMomentWaitsItsTurn) {
  // Two screws close enough for the tip to reach both at once.
  auto* a = obj("screws0");
  auto* b = obj("screws2");
  b->setPosition(a->position() + eng::Vec3{0.1f, 0, 0});
  takeScrewDriverTo(a->position() + eng::Vec3{0.05f, 0, 0});
  d().release();
  ASSERT_TRUE(shown("screwDriverTop"));
  EXPECT_EQ(obj("screwDriverTop")->GetComponents<screwUntie>().size(), 1u);
  eng::GameObject* taken = ctl().screw;
  eng::GameObject* other = taken == a ? b : a;
  EXPECT_FALSE(taken->GetComponent<eng::Collider3D>()->enabled());
  EXPECT_TRUE(other->GetComponent<eng::Collider3D>()->enabled());

  circle(90, 12);
  d().wait(2.1);
  EXPECT_EQ(ctl().toUntie, 1);
  // The other one is still there to take, and then the rest.
  bringScrewDriverTo(other->name());
  EXPECT_EQ(ctl().screw, other);
  circle(90, 12);
  d().wait(2.1);
  loosenAll({1, 3});
  EXPECT_EQ(ctl().toUntie, 4);
  EXPECT_NEAR(obj("door")->position().y, -0.61f, 1e-3);
}

TEST_F(WithdrawalScrews, TighteningCountsOnlyClockwise) {
  loosenAll({3, 2, 1, 0});
  d().wait(1.05);
  dragItemTo("cash", obj("cashShadow")->position());
  d().wait(4.05);
  bringScrewDriverTo("screws0");
  ASSERT_NE(obj("screwDriverTop")->GetComponent<screwTie>(), nullptr);
  d().frames(1);
  circle(100, 12);  // counter-clockwise: the wrong way now
  EXPECT_EQ(screwTie::count, 0);
  EXPECT_EQ(ctl().totie, 0);
  circle(90, -12);
  EXPECT_EQ(ctl().totie, 1);
  // Only the screw just brought back can be reached.
  d().wait(2.05);
  for (int i = 2; i < 4; ++i)
    EXPECT_FALSE(obj("screws" + std::to_string(i))->GetComponent<eng::Collider3D>()->enabled());
  EXPECT_TRUE(obj("screws1")->GetComponent<eng::Collider3D>()->enabled());
}

TEST(WithdrawalTurning, ShortestTurnWrapsIntoHalfOpenRange) {
  struct Case {
    float target, current, turn;
  } cases[] = {{10, 0, 10},   {-10, 0, -10},  {350, 10, -20}, {10, 350, 20},
               {180, 0, 180}, {-180, 0, 180}, {540, 0, 180},  {-30, 330, 0}};
  for (auto c : cases) EXPECT_NEAR(screwTurn::shortestTurn(c.target, c.current), c.turn, 1e-3);
}

}  // namespace
}  // namespace wdtest

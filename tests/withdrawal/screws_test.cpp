// The service door screws: turning counts only the right way, one step per pointer move, and
// contacts the sequence does not expect leave it intact.
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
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
  const eng::Vec3 screw = obj("screws2")->position();
  // Let go with the tip beyond the screw, on the line home but with the shaft clear of it (a
  // shaft across a screw reaches it), so the way home runs across it.
  const eng::Vec3 tipHome = home + eng::Vec3{kTipX, 0, 0};
  takeScrewDriverTo(screw + (screw - tipHome) * 0.5f);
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
  EXPECT_TRUE(obj("screws2")->GetComponent<eng::Collider3D>()->enabled());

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

// A child's drop, as real input brings it: the screwdriver taken by its handle and carried
// in a few coarse moves (a phone reports few), the finger coming up with or right after the
// last one. Unscrewing and screwing shut take the same drops.
TEST_F(WithdrawalScrews, ALooseDropReachesTheScrewBothWays) {
  struct Drop {
    const char* what;
    eng::Vec3 finger;  // where the finger comes up, from the screw's middle
    int moves;
    bool upWithLastMove;
    bool taken;
  };
  const eng::Vec3 tipToGrip{kGripX - kTipX, 0, 0};
  const Drop drops[] = {
      {"the handle just right of the screw, the tip jumped past it", {0.45f, 0, 0}, 3, false, true},
      {"the tip short of the screw, the finger up with the last move",
       tipToGrip + eng::Vec3{0.4f, 0.1f, 0}, 2, true, true},
      {"the shaft across the screw", tipToGrip + eng::Vec3{-0.6f, 0.3f, 0}, 1, true, true},
      {"well short of it", tipToGrip + eng::Vec3{0.3f, 0.75f, 0}, 1, false, false},
  };
  auto dropOn = [&](const std::string& screwName, const Drop& drop) {
    SCOPED_TRACE(screwName + ": " + drop.what);
    auto* sd = obj("screwDriver");
    const eng::Vec3 home = sd->position();
    const eng::Vec3 from = home + eng::Vec3{kGripX, 0, 0};
    const eng::Vec3 to = obj(screwName)->position() + drop.finger;
    d().press(from);
    for (int i = 1; i < drop.moves; ++i) d().move(from + (to - from) * (float(i) / drop.moves));
    if (drop.upWithLastMove) {
      d().engine().pointerMove(d().toScreen(to));
      d().engine().pointerUp(d().toScreen(to));
      d().frames(1);
    } else {
      d().move(to);
      d().release();
    }
    if (drop.taken) {
      EXPECT_EQ(ctl().screw, obj(screwName));
      expectNear(obj("screwDriverTop")->position(), obj(screwName)->position());
      return;
    }
    EXPECT_NE(ctl().screw, obj(screwName));
    d().wait(1.05);
    expectNear(sd->position(), home);
    EXPECT_NE(sd->GetComponent<screwDriverDrag>(), nullptr);
  };
  // Screwing shut: each screw flies back to its hole before the screwdriver comes.
  auto screwShut = [&] {
    loosenAll({0, 1, 2, 3});
    d().wait(1.05);
    dragItemTo("cash", obj("cashShadow")->position());
    d().wait(4.05);
  };
  for (bool loosening : {true, false}) {
    if (!loosening) screwShut();
    for (const auto& drop : drops) {
      const std::string name = "screws" + std::to_string(loosening ? 1 : ctl().totie);
      dropOn(name, drop);
      if (!drop.taken) continue;
      circle(90, loosening ? 12 : -12);
      d().wait(2.1);
      if (loosening) {
        // Put it back for the next drop: the same screw, still to do.
        WithdrawalTest::SetUp();
        typeAndEnter("100");
        d().wait(3.05);
      }
    }
  }
}

// A finger on its way to the far screw carries the tip over a nearer one: the screw the child
// meant is the one where the finger comes up, or where the tip rests a moment. The paths are a
// real drag's, one small move a frame (about 3 units a second, a child's pace).
TEST_F(WithdrawalScrews, OnlyAScrewWhereTheTipIsLetGoOrRestsIsTaken) {
  const eng::Vec3 tipToGrip{kGripX - kTipX, 0, 0};
  struct Path {
    const char* what;
    std::vector<const char*> via;  // the screws the tip passes over, in turn
    double restAtEnd;              // seconds held still at the last before letting go
    bool letGo;
    const char* taken;  // null: none while the finger is down
  };
  const Path paths[] = {
      {"across the near screw to the far one, let go there",
       {"screws1", "screws0"},
       0,
       true,
       "screws0"},
      {"across the near screw and on, still held", {"screws1", "screws0"}, 0, false, nullptr},
      {"across the near screw, resting on the far one",
       {"screws1", "screws0"},
       0.6,
       false,
       "screws0"},
      {"resting on the near screw on the way", {"screws1"}, 0.6, false, "screws1"},
      {"a pause shorter than a rest", {"screws3"}, 0.2, false, nullptr},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    WithdrawalTest::SetUp();
    typeAndEnter("100");
    d().wait(3.05);
    auto* tip = obj("driver");
    eng::Vec3 at = tip->position();
    d().press(at + tipToGrip);
    for (const char* screw : p.via) {
      const eng::Vec3 to = obj(screw)->position();
      const int steps = static_cast<int>(std::ceil(std::hypot(to.x - at.x, to.y - at.y) / 0.05f));
      for (int i = 1; i <= steps; ++i) {
        d().move(at + (to - at) * (float(i) / steps) + tipToGrip);
        if (i < steps) {
          EXPECT_EQ(ctl().screw, nullptr) << "taken passing over, at " << screw;
        }
      }
      at = to;
    }
    d().wait(p.restAtEnd);
    if (p.letGo) d().release();
    if (p.taken) {
      EXPECT_EQ(ctl().screw, obj(p.taken));
      EXPECT_TRUE(shown("screwDriverTop"));
    } else {
      EXPECT_EQ(ctl().screw, nullptr);
      EXPECT_FALSE(shown("screwDriverTop"));
    }
    d().release();
  }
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

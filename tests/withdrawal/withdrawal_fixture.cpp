#include "withdrawal_fixture.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/withdrawal/cashDrag.h"
#include "game/withdrawal/rollDrag.h"
#include "game/withdrawal/screwDriverDrag.h"

namespace wdtest {

void WithdrawalTest::loosenAll(const std::vector<int>& order) {
  const int before = ctl().toUntie;
  for (size_t k = 0; k < order.size(); ++k) {
    const std::string name = "screws" + std::to_string(order[k]);
    SCOPED_TRACE("loosening " + name);
    ASSERT_NE(obj("screwDriver")->GetComponent<screwDriverDrag>(), nullptr);
    bringScrewDriverTo(name);
    expectNear(obj("screwDriver")->position(), {3.77f, -1.65f, 0});
    ASSERT_TRUE(shown("screwDriverTop"));
    expectNear(obj("screwDriverTop")->position(), obj(name)->position());
    EXPECT_TRUE(obj("turnArrow")->GetComponent<eng::SpriteRenderer>()->flipX);
    circle(90, 12);
    EXPECT_EQ(obj(name)->GetComponent<eng::SpriteRenderer>()->picture, ctl().openScrew);
    expectNear(obj("screwDriverTop")->position(), {-6.025f, -0.37f, 0});
    d().wait(1.05);  // the screw drops away
    expectNear(obj(name)->localPosition(), {4.14f, 0, 0});
    EXPECT_EQ(ctl().toUntie, before + static_cast<int>(k) + 1);
    d().wait(1.05);  // the screwdriver comes back, or the door opens after the fourth
  }
}

void WithdrawalTest::tightenAll() {
  auto* door = obj("door");
  for (int i = 0; i < 4; ++i) {
    const std::string name = "screws" + std::to_string(i);
    SCOPED_TRACE("tightening " + name);
    // The screw flies to its hole, then the screwdriver slides in.
    d().wait(2.05);
    expectNear(obj(name)->position(), door->child(static_cast<size_t>(4 + i))->position());
    EXPECT_EQ(obj(name)->GetComponent<eng::SpriteRenderer>()->picture, ctl().closeScrew);
    ASSERT_NE(obj("screwDriver")->GetComponent<screwDriverDrag>(), nullptr);
    bringScrewDriverTo(name);
    EXPECT_FALSE(obj("turnArrow")->GetComponent<eng::SpriteRenderer>()->flipX);
    circle(90, -12);
    EXPECT_EQ(ctl().totie, i + 1);
    EXPECT_EQ(ctl().toUntie, 5 + i);
  }
}

void WithdrawalTest::doCashRefill(const std::vector<int>& order) {
  typeAndEnter("150");
  ASSERT_TRUE(GameManager::Instance()->IsCash);
  d().wait(3.05);  // notice, popup, the screwdriver slides in
  loosenAll(order);
  EXPECT_NEAR(obj("door")->position().y, -0.61f, 1e-3);
  d().wait(1.05);  // the bundle comes into view
  expectNear(obj("cash")->position(), {2.37f, -1.81f, 0});
  dragItemTo("cash", obj("cashShadow")->position());
  d().wait(2.05);  // onto the shadow, then the door shuts
  EXPECT_NEAR(obj("door")->position().y, -1.8f, 1e-3);
  tightenAll();
  d().wait(2.05);  // closingPop
  ASSERT_TRUE(shown("padButton"));
}

void WithdrawalTest::doReceiptRefill() {
  typeAndEnter("100");
  ASSERT_TRUE(GameManager::Instance()->IsRecsipt);
  d().wait(4.55);  // popup at 2, door open at 3.5, roll in at 4.5
  ASSERT_NE(obj("roll")->GetComponent<rollDrag>(), nullptr);
  dragItemTo("roll", obj("rollShadow")->position());
  d().wait(2.55);  // onto the shadow, then the door shuts
  d().wait(2.05);  // closingPop
  ASSERT_TRUE(shown("padButton"));
}

}  // namespace wdtest

// Dragging the screwdriver, the cash bundle and the receipt roll: a release away from the
// target sends the item home, and it can be taken again once there.
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/withdrawal/cashDrag.h"
#include "game/withdrawal/rollDrag.h"
#include "game/withdrawal/screwDriverDrag.h"
#include "game/withdrawal/shadowDrag.h"
#include "withdrawal_fixture.h"

namespace wdtest {
namespace {

using WithdrawalDrag = WithdrawalTest;

struct DragCase {
  const char* item;
  const char* shadow;  // empty: the screwdriver, which has none
};

TEST_F(WithdrawalDrag, ReleasedAwayFromTheTargetSlidesHomeAndCanBeTakenAgain) {
  const DragCase cases[] = {{"screwDriver", ""}, {"cash", "cashShadow"}, {"roll", "rollShadow"}};
  for (const auto& tc : cases) {
    const std::string item = tc.item, shadow = tc.shadow;
    SCOPED_TRACE(item);
    start();
    if (item == "roll") {
      GameManager::Instance()->IsCash = true;
      typeAndEnter("100");
      d().wait(4.55);
    } else {
      typeAndEnter("100");
      d().wait(3.05);
      if (item == "cash") {
        loosenAll({0, 1, 2, 3});
        d().wait(1.05);
      }
    }
    auto* o = obj(item);
    const eng::Vec3 home = o->position();
    const int homeOrder = order(item);
    const eng::Vec3 away{0.3f, 0.8f, 0};  // above the doors, far from every target

    // Held: white, above everything (the items), the shadow half shown where it belongs.
    d().press(home);
    EXPECT_EQ(colorOf(item), eng::Color::white());
    if (!shadow.empty()) {
      EXPECT_EQ(order(item), 50);
      EXPECT_EQ(colorOf(shadow), (eng::Color{1, 1, 1, 0.5f}));
    }
    d().move(away);
    expectNear(o->position(), away);
    d().release();

    // Returning: cannot be pressed; the shadow hidden again, the old order back.
    EXPECT_FALSE(o->GetComponent<eng::Collider3D>()->enabled());
    if (!shadow.empty()) {
      EXPECT_EQ(colorOf(shadow), eng::Color::clear());
      EXPECT_EQ(order(item), homeOrder);
    }
    d().wait(0.5);
    const eng::Vec3 halfway = o->position();
    d().press(halfway);
    EXPECT_EQ(d().engine().pressedObject(), nullptr);
    d().release();
    d().wait(0.55);
    expectNear(o->position(), home);
    EXPECT_TRUE(o->GetComponent<eng::Collider3D>()->enabled());

    // Taken again, and this time placed.
    if (item == "screwDriver") {
      bringScrewDriverTo("screws2");
      EXPECT_EQ(ctl().screw, obj("screws2"));
    } else {
      dragItemTo(item, obj(shadow)->position());
      EXPECT_EQ(colorOf(shadow), eng::Color::white());
      EXPECT_EQ(o->GetComponent<shadowDrag>(), nullptr);
      // Placed: further moves do not move it, and no slide home follows.
      d().wait(1.05);
      const eng::Vec3 placed = o->position();
      expectNear(placed, obj(shadow)->position());
      d().press(placed);
      d().move(away);
      d().release();
      d().wait(1.05);
      expectNear(o->position(), placed);
    }
  }
}

TEST_F(WithdrawalDrag, ReleasingInsideTheWindowWithoutADragStepThereSendsItBack) {
  GameManager::Instance()->IsCash = true;
  typeAndEnter("100");
  d().wait(4.55);
  auto* roll = obj("roll");
  const eng::Vec3 home = roll->position();
  const eng::Vec3 target = obj("rollShadow")->position();
  d().press(home);
  d().move(target + eng::Vec3{0.6f, 0, 0});
  // The pointer jumps into the window and lets go in the same frame.
  d().engine().pointerMove(d().toScreen(target));
  d().engine().pointerUp(d().toScreen(target));
  d().frames(1);
  EXPECT_NE(roll->GetComponent<rollDrag>(), nullptr);
  d().wait(1.05);
  expectNear(roll->position(), home);
}

// A small hand is not precise: a drop counts within 0.45 units of the place in both axes, or
// once the item covers half of its place.
TEST(WithdrawalDropWindow, TakesADropWithinHalfAUnitOrOverlappingByHalf) {
  const eng::Vec3 s{1.0f, -2.0f, 0};
  struct Case {
    float dx, dy;
    bool inside;
  } cases[] = {{0, 0, true},       {0.44f, 0.44f, true}, {-0.44f, -0.44f, true},
               {0.45f, 0, false},  {-0.45f, 0, false},   {0, 0.45f, false},
               {0, -0.45f, false}, {0.1f, 0.5f, false},  {0.5f, 0.1f, false}};
  for (auto c : cases) {
    eng::Vec3 p{s.x + c.dx, s.y + c.dy, 0};
    EXPECT_EQ(shadowDrag::insideDropWindow(p, s), c.inside) << c.dx << "," << c.dy;
  }
  eng::Engine e({});
  auto* place = e.create("cashShadow");
  place->AddComponent<eng::SpriteRenderer>("", eng::Vec2{1.3f, 0.8f});
  auto* item = e.create("cash");
  item->AddComponent<eng::SpriteRenderer>("", eng::Vec2{1.3f, 0.8f});
  for (auto [dx, half] : {std::pair{0.6f, true}, std::pair{0.7f, false}}) {
    item->setPosition({dx, 0, 0});
    EXPECT_EQ(shadowDrag::overlapsByHalf(*item, *place), half) << dx;
  }
}

}  // namespace
}  // namespace wdtest

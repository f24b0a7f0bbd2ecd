// Parent transforms, re-parenting and the camera's screen/world conversion.
#include "engine/game_object.h"
#include "engine_fixture.h"

using namespace eng;

TEST_F(EngineTest, ChildPositionsFollowParentMoveRotationAndScale) {
  GameObject *parent = nullptr, *child = nullptr;
  build = [&](Scene& s) {
    parent = s.create("parent", nullptr, {1, 2, 0});
    child = s.create("child", parent, {1, 0, 0});
  };
  load();
  parent->setLocalRotationZ(90);
  parent->setLocalScale({2, 2, 1});
  EXPECT_NEAR(child->position().x, 1, 1e-5);
  EXPECT_NEAR(child->position().y, 4, 1e-5);
  EXPECT_NEAR(child->rotationZ(), 90, 1e-4);
  child->setPosition({0, 0, 0});
  EXPECT_NEAR(child->position().x, 0, 1e-5);
  EXPECT_NEAR(child->position().y, 0, 1e-5);
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPlace) {
  GameObject *a = nullptr, *b = nullptr;
  build = [&](Scene& s) {
    a = s.create("a", nullptr, {3, 1, 0});
    a->setLocalScale({0.5f, 0.5f, 1});
    b = s.create("b", nullptr, {1, 1, 0});
  };
  load();
  b->setParent(a, true);
  EXPECT_NEAR(b->position().x, 1, 1e-5);
  EXPECT_NEAR(b->position().y, 1, 1e-5);
  EXPECT_NEAR(b->lossyScale().x, 1, 1e-5);
  b->setParent(nullptr, true);
  EXPECT_NEAR(b->position().x, 1, 1e-5);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST(Camera, LetterBoxesTheTwoByThreeViewAndConvertsBothWays) {
  Camera c;
  c.setScreen(1200, 1080);  // wider than 2:3: bars left and right
  EXPECT_FLOAT_EQ(c.vw, 720);
  EXPECT_FLOAT_EQ(c.vx, 240);
  Vec3 w = c.ScreenToWorld({600, 540});
  EXPECT_NEAR(w.x, 0, 1e-5);
  EXPECT_NEAR(w.y, 0, 1e-5);
  Vec2 corner = c.WorldToScreen({-c.halfWidth(), -5, 0});
  EXPECT_NEAR(corner.x, 240, 1e-3);
  EXPECT_NEAR(corner.y, 0, 1e-3);
  EXPECT_FALSE(c.inViewport({100, 500}));
  c.setScreen(720, 2000);  // taller: bars top and bottom
  EXPECT_FLOAT_EQ(c.vh, 1080);
  EXPECT_FLOAT_EQ(c.vy, 460);
  Vec3 back = c.ScreenToWorld(c.WorldToScreen({1.76f, -1.32f, 0}));
  EXPECT_NEAR(back.x, 1.76f, 1e-4);
  EXPECT_NEAR(back.y, -1.32f, 1e-4);
}

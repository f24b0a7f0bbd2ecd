// The draw list: what is drawn, in which order, and where on the window.
#include "frontends/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "sdl_fixture.h"

using eng::GameObject;
using eng::Layer;
using eng::Scene;
using render::DrawItem;

namespace {

class DrawListTest : public sdltest::SdlTest {};

GameObject* spriteAt(Scene& s, const std::string& name, int order, GameObject* parent = nullptr,
                     eng::Vec3 pos = {}) {
  auto* o = s.create(name, parent, pos);
  o->AddComponent<eng::SpriteRenderer>("red_box.svg", eng::Vec2{1, 1}, order);
  return o;
}

// Names of the objects of the drawn items, with "/text" for texts.
std::vector<std::string> drawnNames(const render::DrawList& list) {
  std::vector<std::string> out;
  for (const auto& it : list.items)
    out.push_back(it.object->name() + (it.kind == DrawItem::Kind::Text ? "/text" : ""));
  return out;
}

void expectNear(eng::Vec2 got, eng::Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(DrawListTest, OrderIsLayerThenSortingOrderThenSceneOrder) {
  auto& e = makeEngine([](Scene& s) {
    auto* ui = spriteAt(s, "uiLow", -50);
    ui->setLayer(Layer::UI);
    spriteAt(s, "worldHigh", 90);
    auto* parent = spriteAt(s, "parent", 5);
    spriteAt(s, "child", 5, parent);
    spriteAt(s, "sibling", 5);
    spriteAt(s, "worldLow", -3);
    // Same object, same order: the text goes over the sprite.
    auto* labelled = spriteAt(s, "labelled", 7);
    labelled->AddComponent<eng::TextLabel>("Hi", 0.4f, eng::Color::white(), 7);
    // The text's own order counts: below the sprite here.
    auto* under = spriteAt(s, "under", 8);
    under->AddComponent<eng::TextLabel>("Lo", 0.4f, eng::Color::white(), 6);
  });
  auto* kept = e.create("kept");
  kept->AddComponent<eng::SpriteRenderer>("red_box.svg", eng::Vec2{1, 1}, 5);
  e.DontDestroyOnLoad(kept);
  auto list = render::buildDrawList(e);
  std::vector<std::string> want = {"worldLow", "parent",     "child",    "sibling",
                                   "kept",     "under/text", "labelled", "labelled/text",
                                   "under",    "worldHigh",  "uiLow"};
  EXPECT_EQ(drawnNames(list), want);
}

TEST_F(DrawListTest, HiddenInactiveAndDestroyedObjectsAreNotDrawn) {
  auto& e = makeEngine([](Scene& s) {
    spriteAt(s, "shown", 0);
    spriteAt(s, "clear", 0)->GetComponent<eng::SpriteRenderer>()->color = eng::Color::clear();
    auto* off = spriteAt(s, "off", 0);
    spriteAt(s, "childOfOff", 0, off);
    off->SetActive(false);
    spriteAt(s, "doomed", 0);
    s.create("noPicture")->AddComponent<eng::SpriteRenderer>("", eng::Vec2{1, 1}, 0);
    s.create("blank")->AddComponent<eng::TextLabel>("", 0.4f);
  });
  e.Destroy(e.Find("doomed"));  // marked: gone from the frame at once
  EXPECT_EQ(drawnNames(render::buildDrawList(e)), std::vector<std::string>{"shown"});
}

// At 720 x 1080 one world unit is 108 pixels and the world origin is the window's centre.
TEST_F(DrawListTest, TransformsFollowParentsAndFlipY) {
  auto& e = makeEngine([](Scene& s) {
    auto* parent = s.create("parent", nullptr, {1, 1, 0});
    parent->setLocalRotationZ(90);
    parent->setLocalScale({2, 1, 1});
    auto* child = s.create("child", parent, {0.5f, 0, 0});
    child->AddComponent<eng::SpriteRenderer>("red_box.svg", eng::Vec2{1, 0.5f}, 0);
    auto* wide = s.create("wide", nullptr, {-2, -3, 0});
    wide->setLocalScale({3, 0.5f, 1});
    wide->AddComponent<eng::SpriteRenderer>("half_blue.svg", eng::Vec2{1, 2}, 0);
  });
  auto list = render::buildDrawList(e);
  ASSERT_EQ(list.items.size(), 2u);
  eng::Vec2 c[4];
  // The child sits 0.5 x 2 = 1 unit along the parent's x axis, which points up after the turn,
  // and its picture turns with it: its top edge faces left, its width is stretched by 2.
  render::corners(list.items[0], c);
  const float ppu = 108, cx = 360, cy = 540;
  eng::Vec2 centre{cx + 1 * ppu, cy - 2 * ppu};
  expectNear(c[0], {centre.x - 0.25f * ppu, centre.y + 1.0f * ppu}, "top-left");
  expectNear(c[1], {centre.x - 0.25f * ppu, centre.y - 1.0f * ppu}, "top-right");
  expectNear(c[2], {centre.x + 0.25f * ppu, centre.y - 1.0f * ppu}, "bottom-right");
  render::corners(list.items[1], c);
  expectNear(c[0], {cx - 3.5f * ppu, cy + 2.5f * ppu}, "wide top-left");
  expectNear(c[2], {cx - 0.5f * ppu, cy + 3.5f * ppu}, "wide bottom-right");
}

TEST_F(DrawListTest, ButtonsFillsSlidersAndBursts) {
  eng::ParticleBurst* burst = nullptr;
  auto& e = makeEngine([&](Scene& s) {
    auto* held = spriteAt(s, "held", 0);
    held->AddComponent<eng::Button>();
    auto* off = spriteAt(s, "off", 0, nullptr, {2, 0, 0});
    off->AddComponent<eng::Button>()->interactable = false;
    s.create("label", off)->AddComponent<eng::TextLabel>("No", 0.4f);
    auto* fill = s.create("fill", nullptr, {0, 2, 0});
    auto* f = fill->AddComponent<eng::FillImage>();
    f->picture = "red_box.svg";
    f->size = {4, 1};
    f->setFillAmount(0.25f);
    auto* slider = s.create("slider", nullptr, {0, -2, 0});
    auto* sl = slider->AddComponent<eng::Slider>();
    sl->setValue(0.5f);
    burst = s.create("burst")->AddComponent<eng::ParticleBurst>();
  });
  e.pointerDown(e.camera().WorldToScreen({0, 0, 0}));
  burst->Play();
  e.step(0.1);
  auto list = render::buildDrawList(e);
  auto item = [&](const std::string& name, size_t nth = 0) -> const DrawItem& {
    for (const auto& it : list.items)
      if (it.object->name() == name && nth-- == 0) return it;
    ADD_FAILURE() << "no item for " << name;
    return list.items.front();
  };
  eng::Vec2 c[4];
  render::corners(item("held"), c);
  EXPECT_NEAR(c[1].x - c[0].x, 108 * render::kPressedScale, 0.01f) << "a held button shrinks";
  render::corners(item("off"), c);
  EXPECT_NEAR(c[1].x - c[0].x, 108, 0.01f);
  EXPECT_TRUE(item("off").disabled);
  EXPECT_TRUE(item("label").disabled) << "a disabled button's label is greyed with it";
  EXPECT_FALSE(item("held").disabled);
  // The fill shows its left quarter, from the picture's left edge.
  render::corners(item("fill"), c);
  expectNear(c[0], {360 - 2 * 108, 540 - 2.5f * 108}, "fill left edge");
  expectNear(c[1], {360 - 1 * 108, 540 - 2.5f * 108}, "fill right edge");
  EXPECT_FLOAT_EQ(item("fill").crop, 0.25f);
  // The slider: the whole track, then half of it filled.
  EXPECT_EQ(item("slider", 0).kind, DrawItem::Kind::Solid);
  render::corners(item("slider", 1), c);
  EXPECT_NEAR(c[1].x - c[0].x, 2 * 108, 0.01f);
  EXPECT_LT(item("slider", 0).seq, item("slider", 1).seq);
  int particles = 0, stars = 0;
  for (const auto& it : list.items)
    if (it.object->name() == "burst") {
      ++particles;
      stars += it.kind == DrawItem::Kind::Star;
    }
  EXPECT_EQ(particles, burst->count);
  EXPECT_GT(stars, 0);
  EXPECT_LT(stars, particles);
}

TEST_F(DrawListTest, LetterBoxBarsAroundTheView) {
  struct Case {
    float w, h;
    render::PixelRect view;
    size_t bars;
  };
  const Case cases[] = {
      {720, 1080, {0, 0, 720, 1080}, 0},
      {1000, 1080, {140, 0, 720, 1080}, 2},  // wide: bars left and right
      {720, 1200, {0, 60, 720, 1080}, 2},    // tall: bars above and below
  };
  for (const auto& c : cases) {
    auto& e = makeEngine([](Scene&) {}, c.w, c.h);
    auto list = render::buildDrawList(e);
    EXPECT_NEAR(list.viewport.x, c.view.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(list.viewport.y, c.view.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(list.viewport.w, c.view.w, 0.01f) << c.w << "x" << c.h;
    EXPECT_EQ(list.bars.size(), c.bars) << c.w << "x" << c.h;
    float area = 0;
    for (const auto& b : list.bars) area += b.w * b.h;
    EXPECT_NEAR(area, c.w * c.h - c.view.w * c.view.h, 1.0f) << c.w << "x" << c.h;
  }
}

TEST(RasterSize, RoundsUpToAStepThatGrowsWithTheSize) {
  struct Case {
    float pixels;
    int want;
  };
  const Case cases[] = {{0, 8},   {1, 8},     {8, 8},     {9, 16},      {64, 64},
                        {65, 72}, {108, 112}, {300, 320}, {1080, 1152}, {5000, 4096}};
  for (const auto& c : cases) EXPECT_EQ(render::rasterSize(c.pixels), c.want) << c.pixels;
  // A pulse of a few per cent around one size reuses one raster most of the time.
  EXPECT_EQ(render::rasterSize(259), render::rasterSize(285));
}

}  // namespace

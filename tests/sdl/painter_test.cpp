// Drawing with the software renderer into a surface: pictures where the draw list puts them,
// turned and mirrored, a visible placeholder (and one log line) for a bad picture, texts.
#include "frontends/sdl/painter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "sdl_fixture.h"

using eng::Scene;

namespace {

struct Rgb {
  int r, g, b;
};

class PainterTest : public sdltest::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SdlTest::TearDown();
  }
  void draw() {
    if (!painter) {
      painter = std::make_unique<mmsdl::Painter>(renderer, sdltest::dataDir(), engine->log());
      painter->batchPictures(batched);
    }
    painter->draw(render::buildDrawList(*engine));
    SDL_RenderFlush(renderer);
  }
  // The pixel at a world point.
  Rgb at(float x, float y) {
    eng::Vec2 p = render::worldToPixels(engine->camera()).apply({x, y});
    Uint32 v = static_cast<Uint32*>(
        surface->pixels)[static_cast<int>(p.y) * surface->w + static_cast<int>(p.x)];
    Uint8 r, g, b;
    SDL_GetRGB(v, surface->format, &r, &g, &b);
    return {r, g, b};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<mmsdl::Painter> painter;
  bool batched = false;  // pictures drawn in batches from shared pages, as on the hardware
};

void expectColour(Rgb got, unsigned want, const std::string& where, int tolerance = 12) {
  EXPECT_NEAR(got.r, static_cast<int>((want >> 16) & 0xff), tolerance) << where;
  EXPECT_NEAR(got.g, static_cast<int>((want >> 8) & 0xff), tolerance) << where;
  EXPECT_NEAR(got.b, static_cast<int>(want & 0xff), tolerance) << where;
}

eng::GameObject* picture(Scene& s, const std::string& file, eng::Vec3 pos, eng::Vec2 size,
                         int order = 0) {
  auto* o = s.create(file, nullptr, pos);
  o->AddComponent<eng::SpriteRenderer>(file, size, order);
  return o;
}

TEST_F(PainterTest, PicturesTurnMirrorTintAndStack) {
  makeEngine([](Scene& s) {
    // Blue left half, yellow right half.
    picture(s, "half_blue.svg", {-1.5f, 3, 0}, {2, 1});
    picture(s, "half_blue.svg", {1.5f, 3, 0}, {2, 1})->GetComponent<eng::SpriteRenderer>()->flipX =
        true;
    // Teal top, purple bottom; turned half round the purple is on top.
    picture(s, "top_teal.svg", {-1.5f, 0, 0}, {1.5f, 1.5f})->setLocalRotationZ(180);
    // Mirrored by a negative scale: upside down too.
    picture(s, "top_teal.svg", {1.5f, 0, 0}, {1.5f, 1.5f})->setLocalScale({1, -1, 1});
    // Tinted half transparent over white.
    picture(s, "red_box.svg", {-1.5f, -3, 0}, {1, 1})->GetComponent<eng::SpriteRenderer>()->color =
        {1, 1, 1, 0.5f};
    // Higher order on top.
    picture(s, "red_box.svg", {1.5f, -3, 0}, {1, 1}, 2);
    picture(s, "half_blue.svg", {1.5f, -3, 0}, {2, 2}, 1);
    // Squeezed under a rotated parent: drawn as a skewed quad, centre still on the picture.
    auto* parent = s.create("skew", nullptr, {0, -4.2f, 0});
    parent->setLocalScale({2, 0.5f, 1});
    auto* child = s.create("skewChild", parent);
    child->setLocalRotationZ(30);
    child->AddComponent<eng::SpriteRenderer>("red_box.svg", eng::Vec2{0.5f, 0.5f}, 0);
  });
  // One by one, and in batches from shared pages as the window draws them on the hardware.
  for (bool inBatches : {false, true}) {
    SCOPED_TRACE(inBatches ? "in batches" : "one by one");
    painter.reset();
    batched = inBatches;
    draw();
    expectColour(at(-2.2f, 3), 0x2E86DE, "left half blue");
    expectColour(at(-0.8f, 3), 0xFECA57, "right half yellow");
    expectColour(at(0.8f, 3), 0xFECA57, "flipped: left half yellow");
    expectColour(at(2.2f, 3), 0x2E86DE, "flipped: right half blue");
    expectColour(at(-1.5f, 0.5f), 0x8854D0, "turned: purple on top");
    expectColour(at(-1.5f, -0.5f), 0x10AC84, "turned: teal below");
    expectColour(at(1.5f, 0.5f), 0x8854D0, "mirrored: purple on top");
    expectColour(at(-1.5f, -3), 0xF6A9A9, "half transparent red over white");
    expectColour(at(1.5f, -3), 0xEE5253, "order 2 over order 1");
    expectColour(at(0.8f, -3), 0x2E86DE, "order 1 shows around it");
    expectColour(at(0, -4.2f), 0xEE5253, "skewed picture");
    expectColour(at(-3.2f, -4.9f), 0xFFFFFF, "nothing drawn: white");
  }
}

TEST_F(PainterTest, BadPictureIsAMagentaBoxLoggedOnce) {
  auto& e = makeEngine([](Scene& s) {
    picture(s, "garbage.svg", {-1.5f, 0, 0}, {2, 2});
    picture(s, "no_such_picture.svg", {1.5f, 0, 0}, {2, 2});
    picture(s, "no_such_picture.svg", {1.5f, 3, 0}, {1, 1});
    // A good picture in the same frame still shows.
    picture(s, "red_box.svg", {0, -3, 0}, {1, 1});
  });
  for (int i = 0; i < 3; ++i) {
    e.step(1.0 / 60);
    draw();
  }
  EXPECT_EQ(sdltest::linesMentioning(e, "garbage.svg"), 1);
  EXPECT_EQ(sdltest::linesMentioning(e, "no_such_picture.svg"), 1);
  // Outline at the box's left edge, light magenta inside.
  expectColour(at(-2.49f, 0), 0xFF00FF, "garbage outline");
  expectColour(at(0.51f, 0), 0xFF00FF, "missing outline");
  Rgb inside = at(1.5f, 0);
  EXPECT_GT(inside.r, 240);
  EXPECT_LT(inside.g, 235);
  EXPECT_GT(inside.b, 240);
  expectColour(at(0, -3), 0xEE5253, "the good picture beside them");
}

TEST_F(PainterTest, TextIsDrawnInItsColourAndWraps) {
  auto& e = makeEngine([](Scene& s) {
    auto* t = s.create("title", nullptr, {0, 2, 0});
    t->AddComponent<eng::TextLabel>("WWWW", 1.0f, eng::Color::hex(0xEE5253));
    auto* w = s.create("wrapped", nullptr, {0, -2, 0});
    w->AddComponent<eng::TextLabel>("one two three four", 0.5f, eng::Color::hex(0x1D2B53))
        ->maxWidth = 2;
  });
  draw();
  // Some pixel of the big red word is red; the word stays within its line.
  int red = 0;
  for (float x = -2; x <= 2; x += 0.02f)
    for (float y = 1.55f; y <= 2.45f; y += 0.05f) {
      Rgb p = at(x, y);
      red += p.r > 200 && p.g < 120 && p.b < 120;
    }
  EXPECT_GT(red, 50);
  EXPECT_EQ(at(0, 2.9f).g, 255) << "nothing above the line";
  // Wrapped at 2 units, the phrase takes two lines of 0.5 units, centred on the object.
  float top = 0, bottom = 0;
  for (float y = -3.2f; y <= -0.8f; y += 0.02f) {
    bool ink = false;
    for (float x = -1.2f; x <= 1.2f; x += 0.02f) ink |= at(x, y).r < 120;
    if (ink && top == 0) bottom = y;
    if (ink) top = y;
  }
  EXPECT_GT(top - bottom, 0.6f) << "more than one line of text";
  EXPECT_NEAR((top + bottom) / 2, -2, 0.15f);
  EXPECT_EQ(at(1.3f, -2).r, 255) << "nothing past the wrap width";
  EXPECT_EQ(sdltest::linesMentioning(e, "couldn't"),
            0);  // the font (shipped or the system's) loaded
}

// A picture drawn at other proportions than its own is rasterised at the drawn size itself,
// filling it (rasterising a larger picture and squeezing it costs up to three times the time).
TEST_F(PainterTest, SqueezedPictureIsRasterisedAtTheDrawnSize) {
  auto& e = makeEngine([](Scene& s) { picture(s, "half_blue.svg", {0, 0, 0}, {1, 3}); });
  draw();
  auto piece = painter->pictures().get("half_blue.svg", 108, 324, false, true);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece.at.w, 108);
  EXPECT_EQ(piece.at.h, 324);
  EXPECT_EQ(painter->pictures().stats().rasters, 1) << "the drawn raster is the one asked for";
  expectColour(at(-0.4f, 1.45f), 0x2E86DE, "top left blue");
  expectColour(at(0.4f, -1.45f), 0xFECA57, "bottom right yellow");
  expectColour(at(0.6f, 0), 0xFFFFFF, "nothing beside it");
  EXPECT_EQ(sdltest::linesMentioning(e, "half_blue"), 0);
}

// Small rasters share a page, a clear pixel apart; a big one keeps a texture of its own; a
// page whose rasters have all gone is filled again from its corner.
TEST_F(PainterTest, SmallRastersSharePagesUsedAgainOnceEmpty) {
  makeEngine([](Scene&) {});
  mmsdl::PictureCache cache(renderer, sdltest::dataDir() / "sprites", engine->log());
  cache.useAtlas(true);
  auto a = cache.get("red_box.svg", 100, 100, false);
  auto b = cache.get("half_blue.svg", 200, 100, false);
  auto greyed = cache.get("red_box.svg", 100, 100, true);
  auto big = cache.get("top_teal.svg", 300, 300, false);
  ASSERT_TRUE(a && b && greyed && big);
  EXPECT_EQ(b.texture, a.texture);
  EXPECT_EQ(greyed.texture, a.texture);
  EXPECT_NE(big.texture, a.texture);
  EXPECT_EQ(big.at.w, 300);
  for (const auto* one : {&a, &b, &greyed}) {
    SDL_Rect padded{one->at.x - 1, one->at.y - 1, one->at.w + 2, one->at.h + 2};
    for (const auto* other : {&a, &b, &greyed}) {
      if (other == one) continue;
      EXPECT_FALSE(SDL_HasIntersection(&padded, &other->at));
    }
  }
  for (int frame = 0; frame < 1300; ++frame) cache.endFrame();  // long unused: all go
  auto again = cache.get("half_blue.svg", 50, 50, false);
  EXPECT_EQ(again.texture, a.texture);
  EXPECT_EQ(again.at.x, a.at.x);
  EXPECT_EQ(again.at.y, a.at.y);
  EXPECT_EQ(cache.stats().liveTextures, 1u);
}

// Past the budget the raster unused longest goes, never one used in this frame.
TEST_F(PainterTest, RastersPastTheBudgetGoLeastRecentlyUsedFirst) {
  makeEngine([](Scene&) {});
  mmsdl::PictureCache cache(renderer, sdltest::dataDir() / "sprites", engine->log());
  const size_t one = 100 * 100 * 4;
  cache.setBudget(2 * one);
  cache.get("red_box.svg", 100, 100, false);
  cache.get("half_blue.svg", 100, 100, false);
  cache.endFrame();
  cache.get("half_blue.svg", 100, 100, false);
  cache.get("top_teal.svg", 100, 100, false);  // the red box goes to make room
  EXPECT_EQ(cache.stats().liveTextures, 2u);
  EXPECT_EQ(cache.stats().liveBytes, 2 * one);
  int made = cache.stats().rasters;
  cache.endFrame();
  cache.get("half_blue.svg", 100, 100, false);
  EXPECT_EQ(cache.stats().rasters, made) << "kept";
  cache.get("red_box.svg", 100, 100, false);
  EXPECT_EQ(cache.stats().rasters, made + 1) << "made again";
  // All three on screen at once: over the budget rather than one of them missing.
  cache.get("top_teal.svg", 100, 100, false);
  EXPECT_EQ(cache.stats().liveTextures, 3u);
  // A frame that the painter looks over first, with one picture new: the ones it keeps are on
  // screen too, and none is made again to make room for the new one.
  cache.endFrame();
  const std::string red = "red_box.svg", blue = "half_blue.svg";
  cache.prepare({{&red, 100, 100, false, false}, {&blue, 100, 100, false, false}});
  made = cache.stats().rasters;
  cache.get("top_teal.svg", 50, 50, false);
  cache.get(red, 100, 100, false);
  cache.get(blue, 100, 100, false);
  EXPECT_EQ(cache.stats().rasters, made + 1);
}

// After a scene change a new picture is rasterised once, at its own size, even where its
// object takes the place in memory of one of the old scene's at another size.
TEST_F(PainterTest, ANewScenesPicturesAreRasterisedOnce) {
  auto& e = makeEngine([](Scene& s) { picture(s, "red_box.svg", {0, 0, 0}, {1, 1}); });
  e.addScene("next", [](Scene& s) { picture(s, "red_box.svg", {0, 0, 0}, {2.03f, 2.03f}); });
  draw();
  int before = painter->pictures().stats().rasters;
  ASSERT_TRUE(e.loadSceneNow("next"));
  e.step(0);
  for (int i = 0; i < 3; ++i) {
    draw();
    e.step(1.0 / 60);
  }
  EXPECT_EQ(painter->pictures().stats().rasters - before, 1);
  expectColour(at(0.99f, 0), 0xEE5253, "drawn at its new size");
}

TEST(PictureSizing, TheOutermostTagIsSizedToFillTheBox) {
  const std::string body = R"(<rect x="0" y="0" width="100" height="100" fill="#2E86DE"/>)"
                           R"(<rect x="100" y="0" width="100" height="100" fill="#FECA57"/></svg>)";
  const std::string fills[] = {
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" width="200" height="100">)",
      // No view box: the plain size gives it. Single quotes and spaces round '='.
      R"(<?xml version="1.0"?><svg xmlns='http://www.w3.org/2000/svg' width = '200px' height='100'>)",
      // A tag of its own keeping the proportions, and attributes that only end in "width".
      R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" preserveAspectRatio="xMidYMid meet")"
      R"( viewBox="0 0 200 100" width="20cm" height="10cm">)",
  };
  SDL_Init(0);
  for (const auto& head : fills) {
    std::string svg = mmsdl::PictureCache::stretched(head + body, 50, 200);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 50, 200);
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr) << svg;
    EXPECT_EQ(s->w, 50) << svg;
    EXPECT_EQ(s->h, 200) << svg;
    if (head.find("stroke-width") != std::string::npos) {
      EXPECT_NE(svg.find(R"(stroke-width="3")"), std::string::npos) << svg;
    }
    auto rgb = [s](int x, int y) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
      return Rgb{r, g, b};
    };
    expectColour(rgb(12, 2), 0x2E86DE, "top left: " + svg);
    expectColour(rgb(12, 197), 0x2E86DE, "bottom left: " + svg);
    expectColour(rgb(37, 2), 0xFECA57, "top right: " + svg);
    expectColour(rgb(37, 197), 0xFECA57, "bottom right: " + svg);
    SDL_FreeSurface(s);
  }
  // Nothing to size it by (no view box, a size in centimetres), or not a picture: left alone.
  for (const std::string& other :
       {std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2cm" height="1cm">)") + body,
        std::string("This is not a picture")})
    EXPECT_EQ(mmsdl::PictureCache::stretched(other, 50, 200), other);
  SDL_Quit();
}

}  // namespace

// Drawing with the software renderer into a surface: pictures where the draw list puts them,
// turned and mirrored, a visible placeholder (and one log line) for a bad picture, texts.
#include "platform/sdl/painter.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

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
    if (!painter)
      painter = std::make_unique<mmsdl::Painter>(renderer, sdltest::dataDir(), engine->log());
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

TEST_F(PainterTest, BadPictureIsAMagentaBoxLoggedOnce) {
  auto& e = makeEngine([](Scene& s) {
    picture(s, "garbage.svg", {-1.5f, 0, 0}, {2, 2});
    picture(s, "no_such_picture.svg", {1.5f, 0, 0}, {2, 2});
    picture(s, "no_such_picture.svg", {1.5f, 3, 0}, {1, 1});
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

}  // namespace

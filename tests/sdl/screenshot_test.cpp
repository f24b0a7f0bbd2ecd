// The screenshot mode end to end: the real showcase, offscreen, written as PNG and read back.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/sdl/sdl_app.h"
#include "sdl_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  SDL_Surface* s = nullptr;
  explicit Shot(const fs::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() { SDL_FreeSurface(s); }
  Uint32 at(int x, int y) const { return static_cast<Uint32*>(s->pixels)[y * s->w + x] & 0xFFFFFF; }
  // A world point on the 1000 x 1080 window (one unit is 108 pixels, origin at the centre).
  Uint32 atWorld(float x, float y) const {
    return at(static_cast<int>(500 + x * 108), static_cast<int>(540 - y * 108));
  }
};

class ScreenshotTest : public sdltest::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    dir = fs::temp_directory_path() / ("mm_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    SdlTest::TearDown();
  }
  fs::path shoot(const std::string& name, double after, const std::string& script = "") {
    mmsdl::AppOptions o;
    o.game = app::game();
    o.assetsDir = mm::findAssets();
    o.scene = "Showcase";
    o.windowW = 1000;
    o.windowH = 1080;
    o.after = after;
    o.screenshot = dir / (name + ".png");
    if (!script.empty()) {
      o.script = dir / (name + ".txt");
      std::ofstream(o.script) << script;
    }
    EXPECT_EQ(mmsdl::runScreenshot(o), 0);
    SDL_Init(0);  // runScreenshot ends SDL; the fixture's TearDown ends it again
    return o.screenshot;
  }
  fs::path dir;
};

TEST_F(ScreenshotTest, ShowcaseHasBarsArrowAndBurst) {
  Shot still(shoot("still", 0.5));
  ASSERT_NE(still.s, nullptr);
  EXPECT_EQ(still.s->w, 1000);
  EXPECT_EQ(still.s->h, 1080);
  // Navy letter-box bars left and right of the 720-pixel view; the view itself is not navy.
  EXPECT_EQ(still.at(10, 540), 0x1D2B53u);
  EXPECT_EQ(still.at(990, 100), 0x1D2B53u);
  EXPECT_NE(still.at(160, 540), 0x1D2B53u);
  // The hint arrow over the button stands out from the sky beside it.
  EXPECT_NE(still.atWorld(0, -1.2f), still.atWorld(-1.5f, -1.2f));

  // The same moment again is the same picture, pixel for pixel.
  Shot again(shoot("again", 0.5));
  ASSERT_NE(again.s, nullptr);
  EXPECT_EQ(
      SDL_memcmp(still.s->pixels, again.s->pixels, static_cast<size_t>(still.s->pitch) * 1080), 0);

  // A tap on the button throws confetti around it.
  Shot tapped(shoot("tapped", 0.3, "tap playButton\n"));
  ASSERT_NE(tapped.s, nullptr);
  int changed = 0;
  for (float x = -3; x <= 3; x += 0.05f)
    for (float y = -4.8f; y <= 0; y += 0.05f)
      changed += tapped.atWorld(x, y) != still.atWorld(x, y);
  EXPECT_GT(changed, 100);
}

TEST_F(ScreenshotTest, UnknownSceneFails) {
  mmsdl::AppOptions o;
  o.game = app::game();
  o.assetsDir = mm::findAssets();
  o.scene = "NoSuchScene";
  o.screenshot = dir / "none.png";
  EXPECT_NE(mmsdl::runScreenshot(o), 0);
  SDL_Init(0);
  EXPECT_FALSE(fs::exists(o.screenshot));
}

}  // namespace

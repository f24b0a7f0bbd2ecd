// What the window saves on: a kept frame drawn again only where items changed, and a window
// shown again only where it changed, must look like the frame drawn whole; pictures kept on disk
// come back as they were, and a damaged entry is made again rather than drawn.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "frontends/render/draw_list.h"
#include "frontends/sdl/painter.h"
#include "frontends/sdl/painter_pair.h"
#include "frontends/sdl/picture_cache.h"
#include "frontends/sdl/raster_store.h"
#include "frontends/sdl/window_output.h"
#include "sdl_fixture.h"
#include "support/game_options.h"
#include "support/temp_dir.h"

namespace {

class Canvas {
 public:
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Pixels that differ from another canvas's by more than a rounding step in any channel.
  int differences(const Canvas& other) const { return differences(other.surface); }
  // The other surface holds four bytes a pixel in the same order (its alpha may be unused).
  int differences(const SDL_Surface* other) const {
    int n = 0;
    auto* a = static_cast<const Uint8*>(surface->pixels);
    auto* b = static_cast<const Uint8*>(other->pixels);
    for (int i = 0; i < surface->w * surface->h; ++i) {
      bool off = false;
      for (int c = 0; c < 3; ++c) off |= std::abs(a[i * 4 + c] - b[i * 4 + c]) > 2;
      n += off;
    }
    return n;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// A window of the canvases' size with its output open (on the dummy video driver, SDL's
// software renderer and the window's own framebuffer).
struct TestWindow {
  TestWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("test", 0, 0, 720, 1080, 0);
    if (!window) return;
    output = std::make_unique<mmsdl::WindowOutput>(window);
    opened = output->open();
  }
  ~TestWindow() {
    output.reset();
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Surface* shown() const { return SDL_GetWindowSurface(window); }
  SDL_Window* window = nullptr;
  std::unique_ptr<mmsdl::WindowOutput> output;
  bool opened = false;
};

// As the window's painters draw: into a kept frame of their own, again only where it changed.
void keepFrames(std::initializer_list<mmsdl::Painter*> painters) {
  for (mmsdl::Painter* p : painters) {
    p->keepLastFrame(true);
    p->drawOffscreen(true);
  }
}

class FrugalDrawing : public sdltest::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    TTF_Init();
  }
  void TearDown() override {
    TTF_Quit();
    SdlTest::TearDown();
  }
};

}  // namespace

TEST_F(FrugalDrawing, AFrameDrawnAgainInPartsLooksLikeOneDrawnWhole) {
  // The vending machine waiting for a coin: its purse pulses and its arrow bobs; then a tap on
  // a key changes the machine's screen.
  auto o = mm::test::options();
  o.scene = "Food";
  mm::GameDriver game(o);
  Canvas kept, whole;
  mmsdl::Painter keeping(kept.renderer, game.engine().config().assetsDir, game.engine().log());
  keeping.keepLastFrame(true);
  // Drawn whole every frame, so both see the same sizes come and go.
  mmsdl::Painter every(whole.renderer, game.engine().config().assetsDir, game.engine().log());
  render::DrawList list;
  float most = 0;
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 45) game.tap("A");
    game.frames(1);
    render::buildDrawList(game.engine(), list);
    keeping.draw(list);
    SDL_RenderFlush(kept.renderer);
    every.draw(list);
    SDL_RenderFlush(whole.renderer);
    if (frame > 2 && frame != 45 && frame != 46) most = std::max(most, keeping.lastRedrawnShare());
  }
  // It did save: the pulse and the arrow are a small part of the view.
  EXPECT_LT(most, 0.25f);
  EXPECT_LE(kept.differences(whole), 40);  // a few edge pixels of smoothing at most
}

TEST_F(FrugalDrawing, AWindowShownOnlyWhereItChangedLooksLikeOneDrawnWhole) {
  auto o = mm::test::options();
  o.scene = "Food";
  mm::GameDriver game(o);
  TestWindow win;
  ASSERT_TRUE(win.opened) << SDL_GetError();
  {
    mmsdl::WindowOutput& output = *win.output;
    ASSERT_TRUE(output.partial());
    int w = 0, h = 0;
    output.size(w, h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1080);
    const auto& assets = game.engine().config().assetsDir;
    mmsdl::Painter painter(output.renderer(), assets, game.engine().log());
    keepFrames({&painter});
    Canvas whole;
    mmsdl::Painter every(whole.renderer, assets, game.engine().log());
    render::DrawList list;
    auto frame = [&](bool lost) {
      game.frames(1);
      render::buildDrawList(game.engine(), list);
      painter.draw(list);
      output.present(painter, lost);
      every.draw(list);
      SDL_RenderFlush(whole.renderer);
    };
    float most = 0;
    for (int n = 0; n < 90; ++n) {
      if (n == 45) game.tap("A");
      frame(false);
      SDL_Rect a = painter.lastArea();
      if (n > 2 && n != 45 && n != 46) most = std::max(most, a.w * a.h / (720.0f * 1080.0f));
    }
    EXPECT_LT(most, 0.25f);  // the pulse and the arrow, not the window
    SDL_Surface* shown = win.shown();
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    EXPECT_LE(whole.differences(shown), 40);
    // The window lost its picture (covered, shown again): it gets the whole frame once more,
    // though little changed in the game.
    SDL_FillRect(shown, nullptr, 0);
    frame(true);
    EXPECT_LE(whole.differences(win.shown()), 40);
  }
}

TEST_F(FrugalDrawing, AWindowDrawnByTwoPaintersInTurnLooksLikeOneDrawnWhole) {
  // Small changes drawn by one renderer, large ones by another, into one window: the pulse
  // and the arrow go to the small painter, a key's tap (the machine's screen changes) to the
  // main one, then the small one again; the window is also shown whole once in between.
  auto o = mm::test::options();
  o.scene = "Food";
  mm::GameDriver game(o);
  TestWindow win;
  ASSERT_TRUE(win.opened) << SDL_GetError();
  {
    mmsdl::WindowOutput& output = *win.output;
    Canvas stub;  // the small painter's renderer of its own
    const auto& assets = game.engine().config().assetsDir;
    mmsdl::Painter main(output.renderer(), assets, game.engine().log());
    mmsdl::Painter small(stub.renderer, assets, game.engine().log());
    keepFrames({&main, &small});
    mmsdl::PainterPair pair(main, &small);
    Canvas whole;
    mmsdl::Painter every(whole.renderer, assets, game.engine().log());
    render::DrawList list;
    int bySmall = 0, byMain = 0;
    for (int n = 0; n < 120; ++n) {
      if (n == 40 || n == 80) game.tap(n == 40 ? "A" : "B");
      game.frames(1);
      render::buildDrawList(game.engine(), list);
      const bool lost = n == 60;
      if (lost) SDL_FillRect(win.shown(), nullptr, 0);
      mmsdl::Painter& by = pair.draw(list, lost);
      output.present(by, lost);
      (&by == &small ? bySmall : byMain) += n > 2;
      if (n == 2) pair.makeReady(list);
      every.draw(list);
      SDL_RenderFlush(whole.renderer);
      if (n == 59 || n == 60 || n == 119) {
        EXPECT_LE(whole.differences(win.shown()), 40) << "frame " << n;
      }
    }
    EXPECT_GT(bySmall, 60);
    EXPECT_GE(byMain, 2);
  }
}

TEST_F(FrugalDrawing, APainterTakingOverSeesWhatChangedWhileTheOtherDrew) {
  // A large box changes (the main painter's frame) together with a small one, which then goes
  // back to how the small painter last drew it: only the frames it did not draw say so. And
  // the main painter made ready unseen takes over the picture on screen.
  TestWindow win;
  ASSERT_TRUE(win.opened) << SDL_GetError();
  {
    mmsdl::WindowOutput& output = *win.output;
    Canvas stub, whole;
    eng::Log log;
    const auto assets = sdltest::dataDir();
    mmsdl::Painter main(output.renderer(), assets, log), small(stub.renderer, assets, log);
    mmsdl::Painter every(whole.renderer, assets, log);
    keepFrames({&main, &small});
    mmsdl::PainterPair pair(main, &small);
    render::DrawList list;
    list.screenW = 720, list.screenH = 1080;
    list.viewport = {0, 0, 720, 1080};
    list.pixelsPerUnit = 108;
    auto box = [](float x, float y, float w, float h, eng::Color c) {
      render::DrawItem it;
      it.kind = render::DrawItem::Kind::Solid;
      it.xform = eng::Affine{w, 0, 0, h, x, y};
      it.color = c;
      return it;
    };
    const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, gold{1, 0.8f, 0, 1};
    struct Frame {
      eng::Color large, small;
      float smallX;
      const mmsdl::Painter* by;
    };
    // A changed item is drawn again in the frame after it too (see Painter::changedArea), so
    // each change is followed by a frame at rest. Until the main painter is ready, the small
    // one draws every frame.
    const Frame frames[] = {
        {red, blue, 100, &small},     // the first: whole
        {green, green, 100, &small},  // much changes, but the main one is not ready yet
        {red, blue, 100, &main},      // ready: every item has just been drawn new
        {red, blue, 100, &main},      // at rest
        {red, blue, 104, &small},     // the small box moves
        {red, blue, 104, &small},     // at rest
        {green, gold, 104, &main},    // both change: much of the view
        {green, gold, 104, &main},    // at rest
        {green, blue, 104, &small},   // the small box is as the small painter last drew it
    };
    for (const Frame& f : frames) {
      list.items = {box(360, 300, 700, 560, f.large), box(f.smallX, 1000, 40, 40, f.small)};
      mmsdl::Painter& by = pair.draw(list, false);
      EXPECT_EQ(&by, f.by);
      output.present(by, false);
      if (&f == &frames[1]) pair.makeReady(list);
      every.draw(list);
      SDL_RenderFlush(whole.renderer);
      EXPECT_EQ(whole.differences(win.shown()), 0);
    }
  }
}

TEST_F(FrugalDrawing, PicturesKeptOnDiskComeBackAndADamagedEntryIsMadeAgain) {
  testing_support::TempDir dir;
  mmsdl::RasterStore store(dir.path() / "pictures");
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect width='10' height='10' fill='#ff0000'/></svg>";
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  EXPECT_EQ(store.load(svg, 16, 8, false), nullptr);
  store.save(svg, 16, 8, false, red);
  SDL_Surface* back = store.load(svg, 16, 8, false);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(0, std::memcmp(back->pixels, red->pixels, 16 * 8 * 4));
  SDL_FreeSurface(back);
  // Another size or look is another entry.
  EXPECT_EQ(store.load(svg, 16, 9, false), nullptr);
  EXPECT_EQ(store.load(svg, 16, 8, true), nullptr);

  // Damaged in the middle, cut short, or not ours at all: never drawn.
  const auto file = store.entryFor(svg, 16, 8, false);
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (std::string bad : {good.substr(0, good.size() / 2), std::string(good.size(), 'x'),
                          good.substr(0, 40) + std::string(good.size() - 40, '\x7f')}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
    EXPECT_EQ(store.load(svg, 16, 8, false), nullptr);
  }

  // The picture cache then rasterises it again and puts a good entry back.
  std::filesystem::create_directories(dir.path() / "sprites");
  std::ofstream(dir.path() / "sprites" / "red.svg") << svg;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  {
    eng::Log log;
    mmsdl::PictureCache pictures(r, dir.path() / "sprites", log);
    pictures.useDiskCache(dir.path() / "pictures");
    EXPECT_TRUE(pictures.get("red.svg", 16, 8, false));
  }
  back = store.load(svg, 16, 8, false);
  ASSERT_NE(back, nullptr);
  Uint8 cr, cg, cb, ca;
  SDL_GetRGBA(static_cast<Uint32*>(back->pixels)[0], back->format, &cr, &cg, &cb, &ca);
  EXPECT_EQ(cr, 255);
  EXPECT_EQ(cg, 0);
  SDL_FreeSurface(back);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  SDL_FreeSurface(red);
}

// Costs of the front end's parts without a window: game logic of a showcase frame, building
// the draw list, loading the showcase, and rasterising its pictures.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/render/draw_list.h"
#include "frontends/sdl/painter.h"

namespace {

mm::GameDriver::Options showcase() {
  mm::GameDriver::Options o;
  o.game = app::game();
  o.scene = "Showcase";
  return o;
}

void BM_ShowcaseLogicFrame(benchmark::State& state) {
  mm::GameDriver d(showcase());
  for (auto _ : state) d.engine().step(1.0 / 60);
}
BENCHMARK(BM_ShowcaseLogicFrame);

void BM_ShowcaseDrawList(benchmark::State& state) {
  mm::GameDriver d(showcase());
  d.wait(1);
  render::DrawList list;
  for (auto _ : state) {
    render::buildDrawList(d.engine(), list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_ShowcaseDrawList);

// Building the scene and starting its components (what a scene change costs before drawing).
void BM_ShowcaseLoad(benchmark::State& state) {
  mm::GameDriver d(showcase());
  for (auto _ : state) {
    d.engine().loadSceneNow("Showcase");
    d.engine().step(0);
  }
}
BENCHMARK(BM_ShowcaseLoad)->Unit(benchmark::kMicrosecond);

// The first frame of the showcase in the software renderer: every picture and text rasterised.
void BM_ShowcaseFirstDraw(benchmark::State& state) {
  SDL_Init(0);
  TTF_Init();
  mm::GameDriver d(showcase());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  auto list = render::buildDrawList(d.engine());
  for (auto _ : state) {
    mmsdl::Painter p(r, d.engine().config().assetsDir, d.engine().log());
    p.draw(list);
    SDL_RenderFlush(r);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_ShowcaseFirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// How long each scene of the build list takes to load and show in a real window: building the
// scene, starting its components, drawing its first frame (every picture rasterised and every
// text set) and presenting it.
//   bench_scene_load [--rounds N] [--window WxH] [--cache DIR]   (under a display, e.g. xvfb-run)
// "cold": a fresh picture and text cache for each scene (the scene is the first one shown by a
// new run of the program); "warm": one cache for the whole build list in order (rasters shared
// between scenes stay). With --cache, rasters are also kept on disk in DIR, as the game keeps
// them in the user's cache folder: DIR is emptied first, "first run" is the first round's cold
// load (nothing on disk yet) and "cold" the later rounds' (the disk holds the last run's).
// "worst next": the slowest of the 120 frames after the first (pictures that appear later).
// Prints one line a scene with medians over the rounds, in milliseconds.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/render/draw_list.h"
#include "frontends/sdl/painter.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  std::vector<double> build, cold, warm, worstNext, rasterMs, firstRun;
  int rasters = 0;
  std::string slowest;
  double slowestMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, winW = 720, winH = 1080;
  std::filesystem::path cacheDir;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &winW, &winH);
    else if (!std::strcmp(argv[i], "--cache") && i + 1 < argc)
      cacheDir = argv[++i];
  }
  if (!cacheDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(cacheDir, ec);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bench_scene_load: no SDL: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  // The same window and renderer as the game's.
  SDL_Window* win = SDL_CreateWindow("scene load", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     winW, winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!ren) {
    std::fprintf(stderr, "bench_scene_load: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(ren, &outW, &outH);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(ren, &info);

  mm::GameDriver::Options o;
  o.game = app::game();
  o.screenWidth = static_cast<float>(outW);
  o.screenHeight = static_cast<float>(outH);
  mm::GameDriver driver(o);
  eng::Engine& e = driver.engine();
  const auto& scenes = e.buildList();
  std::map<std::string, Figures> figures;
  render::DrawList list;

  // The renderer's own first-use costs belong to start-up, not to any scene.
  {
    mmsdl::Painter warmUp(ren, e.config().assetsDir, e.log());
    render::buildDrawList(e, list);
    warmUp.draw(list);
    SDL_RenderPresent(ren);
  }

  auto show = [&](mmsdl::Painter& painter, size_t i, Figures& f, bool cold, bool first) {
    painter.pictures().useDiskCache(cacheDir);
    auto t0 = Clock::now();
    e.loadSceneNow(static_cast<int>(i));
    e.step(0);
    double built = msSince(t0);
    render::buildDrawList(e, list);
    painter.draw(list);
    SDL_RenderPresent(ren);
    if (!cold) {
      f.warm.push_back(msSince(t0));
      return;
    }
    // With nothing on disk yet the first round is a first run; without a disk cache every
    // cold load is one.
    if (first || cacheDir.empty()) f.firstRun.push_back(msSince(t0));
    if (!first || cacheDir.empty() || rounds == 1) f.cold.push_back(msSince(t0));
    f.build.push_back(built);
    const auto& p = painter.pictures().stats();
    f.rasters = p.rasters;
    f.rasterMs.push_back(p.rasterMs);
    f.slowest = p.slowestFile;
    f.slowestMs = p.slowestMs;
    double worst = 0;
    for (int n = 0; n < 120; ++n) {
      auto t1 = Clock::now();
      for (SDL_Event ev; SDL_PollEvent(&ev);) {
      }
      e.step(1.0 / 60);
      render::buildDrawList(e, list);
      painter.draw(list);
      SDL_RenderPresent(ren);
      worst = std::max(worst, msSince(t1));
    }
    f.worstNext.push_back(worst);
  };

  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < scenes.size(); ++i) {
      mmsdl::Painter painter(ren, e.config().assetsDir, e.log());
      show(painter, i, figures[scenes[i].name], true, r == 0);
    }
    mmsdl::Painter shared(ren, e.config().assetsDir, e.log());
    for (size_t i = 0; i < scenes.size(); ++i)
      show(shared, i, figures[scenes[i].name], false, r == 0);
  }

  std::printf("renderer %s at %dx%d, %d rounds, medians in ms\n", info.name, outW, outH, rounds);
  std::printf("%-16s %8s %8s %8s %11s %8s %10s %9s  %s\n", "scene", "build", "cold", "warm",
              "worst next", "rasters", "raster ms", "first run", "slowest picture");
  double slowest = 0;
  std::string slowestName;
  for (const auto& s : scenes) {
    const Figures& f = figures[s.name];
    double cold = median(f.cold);
    if (cold > slowest) slowest = cold, slowestName = s.name;
    std::printf("%-16s %8.1f %8.1f %8.1f %11.1f %8d %10.1f %9.1f  %s %.1f\n", s.name.c_str(),
                median(f.build), cold, median(f.warm), median(f.worstNext), f.rasters,
                median(f.rasterMs), median(f.firstRun), f.slowest.c_str(), f.slowestMs);
  }
  std::printf("slowest cold load: %s, %.1f ms\n", slowestName.c_str(), slowest);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}

// The baseline for the front end's speed goals: plain SDL2 calls drawing the same pictures
// with the same renderer, no engine, no draw list. A fair floor does only the work that any
// program showing these pictures must do: each distinct picture rasterised once at its drawn
// size, each font size opened once.
//   bench_bare_sdl stress [--frames N] [--verbose] [--wait]   (all sprites from one texture)
//   bench_bare_sdl items FILE [--frames N] [--verbose] [--wait]   (FILE from bench_dump_scene)
//   bench_bare_sdl picture PNG [--frames N] [--verbose] [--wait]
// "picture" is the floor for start-up: a program that opens a window and shows one picture of
// the window's size, decoded from a PNG (the game's own first screen, saved by --screenshot),
// draws what it must and no more; "items" rasterises each picture of a scene from its SVG once
// and keeps its pixels on disk, uncompressed, for the runs after (in
// $XDG_CACHE_HOME/money-machines-bare, else ~/.cache), as any program that opens a screen it
// showed before may do.
// --wait: after the first frame, sleeps on events and draws again only when one comes (what
// a program showing a still picture costs). Prints the same frame figures as
// `money-machines --verbose`.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/game_driver.h"
#include "frontends/sdl/frame_stats.h"
#include "stress_layout.h"

namespace {

struct Item {
  SDL_Texture* tex = nullptr;
  float x = 0, y = 0, w = 0, h = 0, angle = 0, spin = 0;
  SDL_Color color{255, 255, 255, 255};
  int order = 0;
  SDL_FRect uv{0, 0, 0, 0};  // its part of the one texture the stress sprites share
};

SDL_Surface* rasteriseSurface(const std::string& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

std::filesystem::path keptFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base =
      xdg && *xdg ? xdg : std::filesystem::path(home ? home : ".") / ".cache";
  return base / "money-machines-bare";
}

// The raster kept by an earlier run: its size, then its ARGB pixels as they lie in memory.
SDL_Surface* loadKept(const std::filesystem::path& at, int w, int h) {
  std::ifstream in(at, std::ios::binary);
  int size[2] = {0, 0};
  if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] != w || size[1] != h)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s && !in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(s->pitch) * h)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void keep(const std::filesystem::path& at, SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  std::error_code ec;
  std::filesystem::create_directories(at.parent_path(), ec);
  std::ofstream out(at, std::ios::binary);
  int size[2] = {argb->w, argb->h};
  out.write(reinterpret_cast<const char*>(size), sizeof size);
  out.write(static_cast<const char*>(argb->pixels),
            static_cast<std::streamsize>(argb->pitch) * argb->h);
  SDL_FreeSurface(argb);
}

SDL_Texture* rasterise(SDL_Renderer* r, const std::string& file, int w, int h) {
  // Named by the picture's path and its date, so that a picture changed since is drawn anew.
  std::error_code ec;
  const auto date = static_cast<unsigned long long>(
      std::filesystem::last_write_time(file, ec).time_since_epoch().count());
  const auto kept =
      keptFolder() / (std::to_string(std::hash<std::string>()(file)) + "-" + std::to_string(date) +
                      "-" + std::to_string(w) + "x" + std::to_string(h));
  SDL_Surface* s = loadKept(kept, w, h);
  if (!s) {
    s = rasteriseSurface(file, w, h);
    if (s) keep(kept, s);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench_bare_sdl stress|items FILE|picture PNG [--frames N] [--verbose]\n");
    return 2;
  }
  std::string mode = argv[1], itemsFile;
  long frames = -1;
  bool verbose = false, waitForEvents = false;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--verbose"))
      verbose = true;
    else if (!std::strcmp(argv[i], "--wait"))
      waitForEvents = true;
    else
      itemsFile = argv[i];
  }
  std::string sprites = (mm::findAssets() / "sprites").string() + "/";
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  TTF_Init();
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720,
                                     1080, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* ren =
      SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  const float ppu = 108;
  std::vector<Item> items;
  if (mode == "picture") {
    Item shot;
    shot.tex = IMG_LoadTexture(ren, itemsFile.c_str());
    if (!shot.tex) {
      std::fprintf(stderr, "bench_bare_sdl: couldn't read %s: %s\n", itemsFile.c_str(),
                   IMG_GetError());
      return 1;
    }
    shot.x = 360, shot.y = 540, shot.w = 720, shot.h = 1080;
    items.push_back(shot);
  } else if (mode == "stress") {
    Item bg;
    bg.tex = rasterise(ren, sprites + "bg_sky.svg", 720, 1080);
    bg.x = 360, bg.y = 540, bg.w = 720, bg.h = 1080, bg.order = -100;
    items.push_back(bg);
    // The floor for many sprites: all of them from one texture, the pictures side by side in
    // it with a clear pixel between, drawn in one call.
    constexpr int kW = 240, kH = 120, kGap = 2;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, (kW + kGap) * stress::kPictureCount, kH,
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, 0);
    for (int p = 0; p < stress::kPictureCount; ++p) {
      if (SDL_Surface* one = rasteriseSurface(sprites + stress::kPictures[p], kW, kH)) {
        SDL_SetSurfaceBlendMode(one, SDL_BLENDMODE_NONE);
        SDL_Rect at{p * (kW + kGap), 0, kW, kH};
        SDL_BlitSurface(one, nullptr, atlas, &at);
        SDL_FreeSurface(one);
      }
    }
    SDL_Texture* shared = SDL_CreateTextureFromSurface(ren, atlas);
    SDL_SetTextureBlendMode(shared, SDL_BLENDMODE_BLEND);
    // Smoothed, as the game draws a turning picture: jagged edges are not the same picture.
    SDL_SetTextureScaleMode(shared, SDL_ScaleModeLinear);
    const float atlasW = static_cast<float>(atlas->w);
    SDL_FreeSurface(atlas);
    for (int i = 0; i < stress::kCount; ++i) {
      stress::Sprite s = stress::sprite(i);
      Item it;
      it.tex = shared;
      it.uv = {s.picture * (kW + kGap) / atlasW, 0, kW / atlasW, 1};
      it.x = 360 + s.x * ppu, it.y = 540 - s.y * ppu, it.w = s.w * ppu, it.h = s.h * ppu;
      it.angle = -s.turn, it.spin = -s.spin, it.order = s.order;
      it.color = {s.r, s.g, s.b, s.a};
      items.push_back(it);
    }
  } else {
    std::ifstream in(itemsFile);
    std::string font = (mm::findAssets() / "fonts" / "Andika-Regular.ttf").string();
    std::map<std::string, SDL_Texture*> rasters;  // by file and drawn size
    std::map<int, TTF_Font*> fonts;               // by point size
    for (std::string line; std::getline(in, line);) {
      std::istringstream ss(line);
      std::string kind;
      ss >> kind;
      Item it;
      int r, g, b, a;
      if (kind == "P") {
        std::string file;
        ss >> file >> it.x >> it.y >> it.w >> it.h >> it.angle >> r >> g >> b >> a;
        int w = static_cast<int>(std::ceil(it.w)), h = static_cast<int>(std::ceil(it.h));
        std::string key = file + " " + std::to_string(w) + "x" + std::to_string(h);
        auto found = rasters.find(key);
        it.tex = found != rasters.end() ? found->second
                                        : (rasters[key] = rasterise(ren, sprites + file, w, h));
      } else if (kind == "T") {
        float px;
        ss >> px >> it.x >> it.y >> r >> g >> b >> a;
        std::string text;
        std::getline(ss, text);
        text.erase(0, 1);
        int points = static_cast<int>(px * 0.8f);
        auto found = fonts.find(points);
        TTF_Font* f = found != fonts.end() ? found->second
                                           : (fonts[points] = TTF_OpenFont(font.c_str(), points));
        if (!f) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
        it.tex = SDL_CreateTextureFromSurface(ren, s);
        it.w = static_cast<float>(s->w), it.h = static_cast<float>(s->h);
        SDL_FreeSurface(s);
      } else {
        continue;
      }
      it.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                  static_cast<Uint8>(a)};
      it.order = static_cast<int>(items.size());
      items.push_back(it);
    }
    for (auto& [size, f] : fonts)
      if (f) TTF_CloseFont(f);
  }
  mmsdl::FrameStats stats;
  std::vector<Item*> sorted;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batched = nullptr;
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  for (long n = 0; running; ++n) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    auto t0 = std::chrono::steady_clock::now();
    if (waitForEvents && n > 0) {
      SDL_Event e;
      if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) running = false;
    }
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) running = false;
    for (auto& it : items) it.angle += it.spin * static_cast<float>(std::min(dt, 0.1));
    sorted.clear();
    for (auto& it : items) sorted.push_back(&it);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Item* a, Item* b) { return a->order < b->order; });
    auto t1 = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(ren, 0x1D, 0x2B, 0x53, 255);
    SDL_RenderClear(ren);
    vertices.clear();
    indices.clear();
    for (Item* it : sorted) {
      if (!it->tex) continue;
      if (it->uv.w > 0) {
        // One quad of the shared batch: the corners turned on the CPU, the tint per vertex.
        float a = it->angle * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
        const float cx[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, cy[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
          float px = cx[k] * it->w, py = cy[k] * it->h;
          vertices.push_back({{it->x + px * c - py * s, it->y + px * s + py * c},
                              it->color,
                              {it->uv.x + (cx[k] + 0.5f) * it->uv.w, cy[k] + 0.5f}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        batched = it->tex;
        continue;
      }
      SDL_SetTextureColorMod(it->tex, it->color.r, it->color.g, it->color.b);
      SDL_SetTextureAlphaMod(it->tex, it->color.a);
      SDL_FRect dst{it->x - it->w / 2, it->y - it->h / 2, it->w, it->h};
      SDL_RenderCopyExF(ren, it->tex, nullptr, &dst, it->angle, nullptr, SDL_FLIP_NONE);
    }
    if (!vertices.empty())
      SDL_RenderGeometry(ren, batched, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    SDL_RenderPresent(ren);
    auto t2 = std::chrono::steady_clock::now();
    stats.add(std::chrono::duration<double, std::milli>(t1 - t0).count(),
              std::chrono::duration<double, std::milli>(t2 - t0).count());
    if (frames >= 0 && n + 1 >= frames) break;
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (spent < 1.0 / 60 - 0.001) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  if (verbose) stats.print(stderr);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

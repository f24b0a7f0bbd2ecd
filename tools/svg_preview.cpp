// Draws sprites through the same small SVG rasteriser the game uses (SDL_image), so the art can
// be checked by eye before it reaches a scene.
//
// Build:
//   g++ -std=c++20 -O2 -Wall -Wextra tools/svg_preview.cpp -o /tmp/svg_preview $(pkg-config
//   --cflags --libs sdl2 SDL2_image)
//
// Use:
//   svg_preview [--ppu 108] [--vb-per-unit 100] [--bg checker|white] IN.svg OUT.png
//   svg_preview --sheet OUT.png [--ppu 54] [--max-width 1800] A.svg B.svg ...
//
// Sprites are drawn with 100 viewBox units to one world unit, so a viewBox of 0 0 200 100 is a
// 2x1 sprite; --ppu is pixels per world unit (108 = a 1080 px tall screen).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  double ppu = 108.0;
  double vbPerUnit = 100.0;
  bool white = false;
  bool sheet = false;
  int maxWidth = 1800;
  std::string out;
  std::vector<std::string> inputs;
};

struct ViewBox {
  double w = 0, h = 0;
};

bool readViewBox(const std::string& path, ViewBox& vb) {
  std::ifstream in(path);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::smatch m;
  const std::string text = ss.str();
  static const std::regex re(
      R"(viewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([0-9.eE]+)[\s,]+([0-9.eE]+)\s*")");
  if (!std::regex_search(text, m, re)) return false;
  vb.w = std::stod(m[3].str());
  vb.h = std::stod(m[4].str());
  return vb.w > 0 && vb.h > 0;
}

SDL_Surface* rasterise(const std::string& path, const Options& o, int& w, int& h) {
  ViewBox vb;
  if (!readViewBox(path, vb)) {
    std::fprintf(stderr, "%s: no viewBox\n", path.c_str());
    return nullptr;
  }
  w = std::max(1, static_cast<int>(vb.w / o.vbPerUnit * o.ppu + 0.5));
  h = std::max(1, static_cast<int>(vb.h / o.vbPerUnit * o.ppu + 0.5));
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), SDL_GetError());
    return nullptr;
  }
  const Uint64 t0 = SDL_GetPerformanceCounter();
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  // Rasterising time matters: every picture is drawn again whenever the window size changes.
  std::printf("%s: %dx%d px, rasterised in %.1f ms\n", path.c_str(), w, h, ms);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

SDL_Surface* canvas(int w, int h, bool white) {
  SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const Uint32 light = SDL_MapRGBA(c->format, 255, 255, 255, 255);
  const Uint32 dark = SDL_MapRGBA(c->format, 204, 204, 210, 255);
  // A checkerboard shows where a sprite is see-through; white shows it as on a bright scene.
  const int cell = 12;
  for (int y = 0; y < h; y += cell)
    for (int x = 0; x < w; x += cell) {
      SDL_Rect r{x, y, cell, cell};
      SDL_FillRect(c, &r, white || ((x / cell + y / cell) % 2 == 0) ? light : dark);
    }
  return c;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--ppu") {
      const char* v = next();
      if (!v) return false;
      o.ppu = std::atof(v);
    } else if (a == "--vb-per-unit") {
      const char* v = next();
      if (!v) return false;
      o.vbPerUnit = std::atof(v);
    } else if (a == "--bg") {
      const char* v = next();
      if (!v) return false;
      o.white = std::string(v) == "white";
    } else if (a == "--max-width") {
      const char* v = next();
      if (!v) return false;
      o.maxWidth = std::max(1, std::atoi(v));
    } else if (a == "--sheet") {
      const char* v = next();
      if (!v) return false;
      o.sheet = true;
      o.out = v;
    } else {
      o.inputs.push_back(a);
    }
  }
  if (!o.sheet) {
    if (o.inputs.size() != 2) return false;
    o.out = o.inputs.back();
    o.inputs.pop_back();
  }
  return !o.inputs.empty() && o.ppu > 0 && o.vbPerUnit > 0;
}

int single(const Options& o) {
  int w = 0, h = 0;
  SDL_Surface* s = rasterise(o.inputs[0], o, w, h);
  if (!s) return 1;
  SDL_Surface* c = canvas(w, h, o.white);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s, nullptr, c, nullptr);
  const int rc = IMG_SavePNG(c, o.out.c_str()) == 0 ? 0 : 1;
  SDL_FreeSurface(s);
  SDL_FreeSurface(c);
  return rc;
}

int sheet(const Options& o) {
  std::vector<SDL_Surface*> pics;
  for (const auto& in : o.inputs) {
    int w = 0, h = 0;
    SDL_Surface* s = rasterise(in, o, w, h);
    if (!s) return 1;
    pics.push_back(s);
  }
  // Pictures go left to right in the given order, starting a new row where the next one would
  // pass the width limit; a gap around each lets edges and outlines be judged.
  const int gap = 16;
  struct Place {
    int x, y;
  };
  std::vector<Place> at(pics.size());
  int x = gap, y = gap, rowH = 0, width = 0;
  for (size_t i = 0; i < pics.size(); ++i) {
    if (x > gap && x + pics[i]->w + gap > o.maxWidth) {
      y += rowH + gap;
      x = gap;
      rowH = 0;
    }
    at[i] = {x, y};
    x += pics[i]->w + gap;
    rowH = std::max(rowH, pics[i]->h);
    width = std::max(width, x);
  }
  const int total = y + rowH + gap;
  SDL_Surface* c = canvas(width, total, o.white);
  for (size_t i = 0; i < pics.size(); ++i) {
    SDL_Rect dst{at[i].x, at[i].y, pics[i]->w, pics[i]->h};
    SDL_SetSurfaceBlendMode(pics[i], SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(pics[i], nullptr, c, &dst);
    SDL_FreeSurface(pics[i]);
  }
  const int rc = IMG_SavePNG(c, o.out.c_str()) == 0 ? 0 : 1;
  std::printf("%s: %dx%d px, %zu pictures\n", o.out.c_str(), width, total, pics.size());
  SDL_FreeSurface(c);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: %s [--ppu N] [--vb-per-unit N] [--bg checker|white] IN.svg OUT.png\n"
                 "       %s --sheet OUT.png [--ppu N] [--max-width PX] A.svg B.svg ...\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  const int rc = o.sheet ? sheet(o) : single(o);
  IMG_Quit();
  SDL_Quit();
  return rc;
}

#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace mmsdl {

namespace {
// Rasters unused for this many frames go (a scene change leaves the old scene's behind).
constexpr unsigned long long kIdleFrames = 600;

// A button that cannot be used: colours pulled most of the way to grey, darker and flatter
// (light keys too, which grey alone would leave as they are), so a child sees at once that
// it does nothing, while it keeps its shape.
void greyOut(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      float l = 0.299f * r + 0.587f * g + 0.114f * b;
      auto mix = [l](Uint8 c) { return static_cast<Uint8>((0.2f * c + 0.8f * l) * 0.6f + 52); };
      row[x] = SDL_MapRGBA(s->format, mix(r), mix(g), mix(b), a);
    }
  }
  SDL_UnlockSurface(s);
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, eng::Log& log)
    : renderer_(renderer), dir_(std::move(spritesDir)), log_(log) {}

PictureCache::~PictureCache() { dropRasters(); }

PictureCache::Picture& PictureCache::picture(const std::string& file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  Picture& p = pictures_[file];
  std::ifstream in(dir_ / file, std::ios::binary);
  std::ostringstream ss;
  if (in) ss << in.rdbuf();
  if (!in) {
    p.failed = true;
    log_.error("Picture '" + file + "' couldn't be loaded: no such file in assets/sprites");
  } else if (ss.str().find("<svg") == std::string::npos) {
    // Not handed to SDL_image at all: it keeps the empty image it parses out of such a file.
    p.failed = true;
    log_.error("Picture '" + file + "' couldn't be loaded: it is not an SVG picture we can draw");
  } else {
    p.svg = ss.str();
  }
  return p;
}

SDL_Texture* PictureCache::get(const std::string& file, int w, int h, bool disabled, bool exact) {
  Picture& p = picture(file);
  if (p.failed) return nullptr;
  for (auto& r : p.rasters)
    if (r.w == w && r.h == h && r.disabled == disabled && r.exact == exact) {
      r.lastUsed = frame_;
      return r.texture;
    }
  return rasterise(file, p, w, h, disabled, exact);
}

SDL_Surface* PictureCache::load(const Picture& p, int w, int h) {
  // SDL_image keeps a little memory behind for every file it cannot parse; a file with no
  // <svg> element at all is turned away before it gets there.
  if (p.svg.find("<svg") == std::string::npos) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

SDL_Texture* PictureCache::rasterise(const std::string& file, Picture& p, int w, int h,
                                     bool disabled, bool exact) {
  auto t0 = std::chrono::steady_clock::now();
  // SDL_image keeps the picture's own aspect and fits it inside the size asked for; a picture
  // drawn at another aspect is rasterised to cover the drawn size, then squeezed when drawn, so
  // it stays sharp along both axes.
  int rw = w, rh = h;
  if (p.aspect > 0) {
    float cw = std::max(static_cast<float>(w), h * p.aspect);
    rw = static_cast<int>(std::ceil(cw - 0.01f));
    rh = static_cast<int>(std::ceil(cw / p.aspect - 0.01f));
  }
  SDL_Surface* s = load(p, rw, rh);
  if (s && p.aspect <= 0 && s->w > 0 && s->h > 0) {
    p.aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    if (s->w + 1 < w || s->h + 1 < h) {
      SDL_FreeSurface(s);
      return rasterise(file, p, w, h, disabled, exact);
    }
  }
  if (!s || s->w <= 0 || s->h <= 0) {
    if (s) SDL_FreeSurface(s);
    p.failed = true;
    p.svg.clear();
    log_.error("Picture '" + file + "' couldn't be loaded: it is not an SVG picture we can draw");
    return nullptr;
  }
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 &&
      s->format->format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
    if (!s) return nullptr;
  }
  if (disabled) greyOut(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  p.rasters.push_back({w, h, disabled, exact, t, frame_});
  ++stats_.liveTextures;
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ++stats_.rasters;
  stats_.rasterMs += ms;
  if (ms > stats_.slowestMs) {
    stats_.slowestMs = ms;
    stats_.slowestFile = file;
  }
  return t;
}

void PictureCache::dropRasters() {
  for (auto& [name, p] : pictures_) {
    for (auto& r : p.rasters) SDL_DestroyTexture(r.texture);
    p.rasters.clear();
  }
  stats_.liveTextures = 0;
}

void PictureCache::endFrame() {
  ++frame_;
  if (frame_ % kIdleFrames != 0) return;
  for (auto& [name, p] : pictures_) {
    auto& v = p.rasters;
    for (size_t i = v.size(); i-- > 0;)
      if (frame_ - v[i].lastUsed > kIdleFrames) {
        SDL_DestroyTexture(v[i].texture);
        v.erase(v.begin() + static_cast<long>(i));
        --stats_.liveTextures;
      }
  }
}

}  // namespace mmsdl

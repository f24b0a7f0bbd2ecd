#include "frontends/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/asset_file.h"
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

PictureCache::~PictureCache() {
  dropRasters();
  if (!storer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    stopStoring_ = true;
  }
  storeWake_.notify_one();
  storer_.join();
}

void PictureCache::storeLater(ToStore job) {
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    toStore_.push_back(std::move(job));
  }
  if (!storer_.joinable())
    storer_ = std::thread([this] { storeAll(); });
  else
    storeWake_.notify_one();
}

void PictureCache::storeAll() {
  std::unique_lock<std::mutex> lock(storeMutex_);
  for (;;) {
    storeWake_.wait(lock, [this] { return stopStoring_ || !toStore_.empty(); });
    if (toStore_.empty()) return;  // asked to stop, and nothing is left to write
    ToStore job = std::move(toStore_.front());
    toStore_.pop_front();
    lock.unlock();
    job.store.save(job.svg, job.w, job.h, job.disabled, job.pixels);
    SDL_FreeSurface(job.pixels);
    lock.lock();
  }
}

PictureCache::Picture& PictureCache::picture(const std::string& file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  Picture& p = pictures_[file];
  auto read = eng::readAsset(dir_ / file, eng::AssetKind::picture);
  if (!read.ok) {
    p.failed = true;
    log_.error("Picture '" + file + "' couldn't be loaded from assets/sprites: " + read.problem);
  } else if (read.bytes.find("<svg") == std::string::npos) {
    // Not handed to SDL_image at all: it keeps the empty image it parses out of such a file.
    p.failed = true;
    log_.error("Picture '" + file + "' couldn't be loaded: it is not an SVG picture we can draw");
  } else {
    p.svg = std::move(read.bytes);
  }
  return p;
}

PictureCache::Raster* PictureCache::find(Picture& p, int w, int h, bool disabled, bool exact) {
  for (auto& r : p.rasters)
    if (r.w == w && r.h == h && r.disabled == disabled && r.exact == exact) return &r;
  return nullptr;
}

PictureCache::Piece PictureCache::get(const std::string& file, int w, int h, bool disabled,
                                      bool exact) {
  Picture& p = picture(file);
  if (p.failed) return {};
  if (Raster* r = find(p, w, h, disabled, exact)) {
    r->lastUsed = frame_;
    return r->piece;
  }
  auto t0 = std::chrono::steady_clock::now();
  bool drawn = false;
  SDL_Surface* s = surfaceFor(store_, p.svg, w, h, disabled, drawn);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return keep(file, p, {&file, w, h, disabled, exact}, s, ms, drawn);
}

void PictureCache::touch(const std::string& file, int w, int h, bool disabled, bool exact) {
  auto found = pictures_.find(file);
  if (found == pictures_.end()) return;
  if (Raster* r = find(found->second, w, h, disabled, exact)) r->lastUsed = frame_;
}

void PictureCache::prepare(const std::vector<Request>& wanted) {
  struct Job {
    Request r;
    Picture* p;
    SDL_Surface* s = nullptr;
    double ms = 0;
    bool drawn = false;
  };
  std::vector<Job> jobs;
  for (const Request& r : wanted) {
    Picture& p = picture(*r.file);
    if (p.failed) continue;
    if (Raster* kept = find(p, r.w, r.h, r.disabled, r.exact)) {
      kept->lastUsed = frame_;  // on screen: never the one that goes to make room
      continue;
    }
    bool twice = false;
    for (const Job& j : jobs)
      twice |= j.p == &p && j.r.w == r.w && j.r.h == r.h && j.r.disabled == r.disabled &&
               j.r.exact == r.exact;
    if (!twice) jobs.push_back({r, &p});
  }
  if (jobs.size() < 2) return;  // one raster: `get` makes it, no thread needed
  // The largest first, so the slowest picture is never the one left to do at the end.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    return static_cast<long>(a.r.w) * a.r.h > static_cast<long>(b.r.w) * b.r.h;
  });
  std::atomic<size_t> next{0};
  auto work = [&jobs, &next, this] {
    for (size_t i; (i = next++) < jobs.size();) {
      auto t0 = std::chrono::steady_clock::now();
      jobs[i].s = surfaceFor(store_, jobs[i].p->svg, jobs[i].r.w, jobs[i].r.h, jobs[i].r.disabled,
                             jobs[i].drawn);
      jobs[i].ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  };
  // SDL's own threads: SDL_image reports a bad picture through SDL's error text, kept per
  // thread, and only SDL's threads free it when they end.
  int cores = std::max(1, SDL_GetCPUCount());
  size_t helpers = std::min<size_t>(jobs.size() - 1, static_cast<size_t>(cores - 1));
  std::vector<SDL_Thread*> threads;
  auto entry = [](void* fn) {
    (*static_cast<decltype(work)*>(fn))();
    return 0;
  };
  for (size_t i = 0; i < helpers; ++i)
    if (SDL_Thread* t = SDL_CreateThread(entry, "rasterise", &work)) threads.push_back(t);
  work();
  for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
  for (Job& j : jobs) keep(*j.r.file, *j.p, j.r, j.s, j.ms, j.drawn);
}

// The picture's text with its outermost <svg> tag sized w x h and told to fill that box,
// stretched along one axis if need be. SDL_image keeps a picture's own proportions, so this
// lets a picture drawn squeezed be rasterised at the drawn size itself rather than at a larger
// size that keeps its shape (for a full-screen glass that is nearly three times the pixels).
// Returns the text unchanged when the tag has no plain size or view box to work from.
std::string PictureCache::stretched(const std::string& svg, int w, int h) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return svg;
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return svg;
  std::string tag = svg.substr(open + 4, close - open - 4);
  // Takes the attribute out of the tag and gives its value ("" when absent).
  auto take = [&tag](const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
      if (eq == std::string::npos || tag[eq] != '=') continue;
      size_t q = tag.find_first_not_of(" \t\r\n", eq + 1);
      if (q == std::string::npos || (tag[q] != '"' && tag[q] != '\'')) continue;
      size_t end = tag.find(tag[q], q + 1);
      if (end == std::string::npos) return std::string();
      std::string value = tag.substr(q + 1, end - q - 1);
      tag.erase(at, end + 1 - at);
      return value;
    }
    return std::string();
  };
  std::string width = take("width"), height = take("height"), viewBox = take("viewBox");
  take("preserveAspectRatio");
  if (viewBox.empty()) {
    // Without a view box the size (in plain pixels) says which part of the drawing to show.
    char* endW = nullptr;
    char* endH = nullptr;
    double vw = std::strtod(width.c_str(), &endW), vh = std::strtod(height.c_str(), &endH);
    auto plain = [](const char* rest) { return !*rest || !std::strcmp(rest, "px"); };
    if (!(vw > 0) || !(vh > 0) || !plain(endW) || !plain(endH)) return svg;
    viewBox = "0 0 " + width.substr(0, endW - width.c_str()) + " " +
              height.substr(0, endH - height.c_str());
  }
  std::string sized = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                      "\" viewBox=\"" + viewBox + "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, open + 4) + sized + tag + svg.substr(close);
}

SDL_Surface* PictureCache::load(const std::string& svg, int w, int h) {
  // SDL_image keeps a little memory behind for every file it cannot parse; a file with no
  // <svg> element at all is turned away before it gets there.
  if (svg.find("<svg") == std::string::npos) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

SDL_Surface* PictureCache::drawSurface(const std::string& svg, int w, int h, bool disabled) {
  SDL_Surface* s = load(stretched(svg, w, h), w, h);
  if (!s || s->w <= 0 || s->h <= 0) {
    if (s) SDL_FreeSurface(s);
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
  return s;
}

SDL_Surface* PictureCache::surfaceFor(const RasterStore& store, const std::string& svg, int w,
                                      int h, bool disabled, bool& drawn) {
  if (SDL_Surface* kept = store.load(svg, w, h, disabled)) return kept;
  SDL_Surface* s = drawSurface(svg, w, h, disabled);
  drawn = s != nullptr;
  return s;
}

PictureCache::Piece PictureCache::keep(const std::string& file, Picture& p, const Request& r,
                                       SDL_Surface* s, double ms, bool drawn) {
  if (!s) {
    if (!p.failed)
      log_.error("Picture '" + file + "' couldn't be loaded: it is not an SVG picture we can draw");
    p.failed = true;
    p.svg.clear();
    return {};
  }
  auto t0 = std::chrono::steady_clock::now();
  Atlas::Place place = atlas_ ? atlas_->add(s, r.exact) : Atlas::Place{};
  Piece piece{place.texture, place.at};
  if (!piece) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, r.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      piece = {t, {0, 0, s->w, s->h}};
    }
  }
  if (drawn && store_.enabled())
    storeLater({store_, p.svg, r.w, r.h, r.disabled, s});
  else
    SDL_FreeSurface(s);
  if (!piece) return {};
  p.rasters.push_back({r.w, r.h, r.disabled, r.exact, piece, place.page, frame_});
  ++stats_.liveTextures;
  stats_.liveBytes += static_cast<size_t>(piece.at.w) * static_cast<size_t>(piece.at.h) * 4;
  ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ++stats_.rasters;
  stats_.rasterMs += ms;
  if (ms > stats_.slowestMs) {
    stats_.slowestMs = ms;
    stats_.slowestFile = file;
  }
  if (stats_.liveBytes > budget_) trim();
  return piece;
}

void PictureCache::trim() {
  while (stats_.liveBytes > budget_) {
    std::vector<Raster>* in = nullptr;
    size_t at = 0;
    for (auto& [name, p] : pictures_)
      for (size_t i = 0; i < p.rasters.size(); ++i)
        if (p.rasters[i].lastUsed < frame_ && (!in || p.rasters[i].lastUsed < (*in)[at].lastUsed)) {
          in = &p.rasters;
          at = i;
        }
    if (!in) return;  // all of them are on screen now
    drop((*in)[at]);
    in->erase(in->begin() + static_cast<long>(at));
  }
}

void PictureCache::drop(Raster& r) {
  if (r.page >= 0)
    atlas_->release(r.page);
  else
    SDL_DestroyTexture(r.piece.texture);
  --stats_.liveTextures;
  stats_.liveBytes -= static_cast<size_t>(r.piece.at.w) * static_cast<size_t>(r.piece.at.h) * 4;
}

void PictureCache::dropRasters() {
  for (auto& [name, p] : pictures_) {
    for (auto& r : p.rasters) drop(r);
    p.rasters.clear();
  }
}

void PictureCache::endFrame() {
  ++frame_;
  if (frame_ % kIdleFrames != 0) return;
  for (auto& [name, p] : pictures_) {
    auto& v = p.rasters;
    for (size_t i = v.size(); i-- > 0;)
      if (frame_ - v[i].lastUsed > kIdleFrames) {
        drop(v[i]);
        v.erase(v.begin() + static_cast<long>(i));
      }
  }
}

}  // namespace mmsdl

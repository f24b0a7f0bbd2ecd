#pragma once
// SVG pictures rasterised at the pixel size they are drawn at, one texture per size step.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "frontends/sdl/atlas.h"
#include "frontends/sdl/raster_store.h"

namespace eng {
class Log;
}

namespace mmsdl {

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, eng::Log& log);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Where a raster lies: its texture (its own, or a page shared with other small ones) and
  // its pixels there.
  struct Piece {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{0, 0, 0, 0};
    explicit operator bool() const { return texture != nullptr; }
  };
  // The picture rasterised to cover w x h pixels (greyed when `disabled`), or none when the
  // file is missing or unreadable (logged once by file name). An `exact` raster is meant to be
  // drawn pixel for pixel, unturned, and is sampled without smoothing (the cheapest and
  // sharpest way); the others are smoothed, as they are drawn turned or scaled.
  Piece get(const std::string& file, int w, int h, bool disabled, bool exact = false);
  // Marks the raster used in this frame when it is kept; makes none.
  void touch(const std::string& file, int w, int h, bool disabled, bool exact);
  // Small rasters made from now on share pages (see atlas.h).
  void useAtlas(bool on) {
    if (on && !atlas_) atlas_ = std::make_unique<Atlas>(renderer_);
  }
  // Makes the rasters of `wanted` that are not made yet, several at a time on worker threads
  // (textures are then made on this one), so that the `get` calls that follow find them.
  struct Request {
    const std::string* file;
    int w, h;
    bool disabled, exact;
  };
  void prepare(const std::vector<Request>& wanted);
  // The SVG text sized to fill exactly w x h pixels (see the .cpp); public for the tests.
  static std::string stretched(const std::string& svg, int w, int h);
  // Keeps rasters on disk in `folder` between runs too (empty: in memory only).
  void useDiskCache(const std::filesystem::path& folder) { store_ = RasterStore(folder); }
  // Drops every raster (the window's scale changed); the files stay read.
  void dropRasters();
  // Drops rasters not used for a while, so a long session with many scenes stays small.
  void endFrame();
  // The pixels' bytes kept at most: past it the rasters unused longest go (never one used in
  // this frame), so visiting every scene does not keep every scene's pictures.
  void setBudget(size_t bytes) { budget_ = bytes; }
  static constexpr size_t kBudget = 24u << 20;

  struct Stats {
    int rasters = 0;       // rasterised since start
    double rasterMs = 0;   // time spent rasterising
    double slowestMs = 0;  // the slowest single raster
    std::string slowestFile;
    size_t liveTextures = 0;  // rasters kept
    size_t liveBytes = 0;     // their pixels
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Raster {
    int w, h;
    bool disabled;
    bool exact;
    Piece piece;
    int page;  // in the atlas, or -1: a texture of its own
    unsigned long long lastUsed;
  };
  struct Picture {
    bool failed = false;
    std::string svg;
    std::vector<Raster> rasters;
  };
  Picture& picture(const std::string& file);
  static SDL_Surface* load(const std::string& svg, int w, int h);
  // The picture drawn into a new surface, greyed when `disabled`; null if it can't be drawn.
  // Touches nothing shared, so workers may call it.
  static SDL_Surface* drawSurface(const std::string& svg, int w, int h, bool disabled);
  // The raster from the disk cache, else drawn (`drawn` then says so, for keeping it there).
  static SDL_Surface* surfaceFor(const RasterStore& store, const std::string& svg, int w, int h,
                                 bool disabled, bool& drawn);
  // Turns a surface (freed here, or once it is on disk when `drawn`) into a kept raster; a
  // null surface marks the picture as bad and logs it once.
  Piece keep(const std::string& file, Picture& p, const Request& r, SDL_Surface* s, double ms,
             bool drawn);
  // Rasters drawn in this run are packed and written to the disk on a thread of their own, so
  // the frame that needed them (the very first one, on a first start) does not wait for that.
  // The thread ends with the cache, once every raster given to it is written.
  struct ToStore {
    RasterStore store;
    std::string svg;
    int w, h;
    bool disabled;
    SDL_Surface* pixels;
  };
  void storeLater(ToStore job);
  void storeAll();
  std::mutex storeMutex_;
  std::condition_variable storeWake_;
  std::deque<ToStore> toStore_;
  bool stopStoring_ = false;
  std::thread storer_;
  void drop(Raster& r);
  // Drops the rasters unused longest until the kept ones fit the budget.
  void trim();
  Raster* find(Picture& p, int w, int h, bool disabled, bool exact);

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  eng::Log& log_;
  std::unordered_map<std::string, Picture> pictures_;
  unsigned long long frame_ = 0;
  Stats stats_;
  RasterStore store_;
  size_t budget_ = kBudget;
  std::unique_ptr<Atlas> atlas_;  // declared last: gone after the rasters that point into it
};

}  // namespace mmsdl

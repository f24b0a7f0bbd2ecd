#pragma once
// Rasterised pictures kept on disk between runs (in the user's cache folder), so a scene
// shown before opens without rasterising its pictures again. An entry is named by a hash of
// the picture's text, its pixel size and its look, and holds its pixels compressed and
// checked: a damaged or foreign entry is ignored (and then written again), never drawn.
// Holds no state that changes, so worker threads may load and save at the same time.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace mmsdl {

class RasterStore {
 public:
  // An empty folder keeps nothing. Opening trims the folder when it has grown too big.
  explicit RasterStore(std::filesystem::path folder = {});
  bool enabled() const { return !dir_.empty(); }

  // The kept pixels of that picture at that size, or null.
  SDL_Surface* load(const std::string& svg, int w, int h, bool disabled) const;
  // Keeps a surface's pixels (ARGB8888 or ABGR8888); a failure only costs the next run time.
  void save(const std::string& svg, int w, int h, bool disabled, SDL_Surface* s) const;

  // The file an entry lives in (tests damage it).
  std::filesystem::path entryFor(const std::string& svg, int w, int h, bool disabled) const;
  // The desktop's cache folder for the game's pictures: $XDG_CACHE_HOME, else ~/.cache.
  static std::filesystem::path userFolder();

 private:
  void trim() const;
  std::filesystem::path dir_;
};

}  // namespace mmsdl

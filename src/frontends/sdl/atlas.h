#pragma once
// Small rasters share a few big textures (pages), so that a screen's pictures, drawn one
// after another from one page, go to the renderer as one batch of triangles rather than one
// call each. Rows of rasters are packed onto a page; a page whose rasters are all gone starts
// empty again.
#include <SDL.h>

#include <vector>

namespace mmsdl {

class Atlas {
 public:
  static constexpr int kPage = 1024;    // a page's side in pixels
  static constexpr int kLargest = 256;  // a raster with a longer side keeps a texture of its own
  explicit Atlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  struct Place {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{0, 0, 0, 0};
    int page = -1;
  };
  // The surface copied onto a page sampled with (`exact`: without) smoothing, with a clear
  // pixel around it so that smoothing never takes in a neighbour; an empty place when it is
  // too big or no page can be had.
  Place add(SDL_Surface* s, bool exact);
  // One raster of the page is no longer used.
  void release(int page);
  int pages() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    SDL_Texture* texture;
    bool exact;
    int x = 0, y = 0, row = 0;  // where the next raster goes, and the height of its row
    int live = 0;
  };
  static bool fit(Page& p, int w, int h, SDL_Rect& at);
  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
};

}  // namespace mmsdl

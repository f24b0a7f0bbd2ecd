#pragma once
// Draws a frame's draw list with WebGL through the page's script: every picture and text is a
// raster in a shared atlas, so a frame is a handful of draw calls, one per atlas page in turn.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "frontends/render/draw_list.h"

namespace mmweb {

class WebPainter {
 public:
  // Draws the list; false when some picture was still loading or the atlas was rebuilt during
  // the frame (the frame should be drawn again soon). The canvas keeps its last frame, so only
  // the rectangle where items changed is drawn again (a hint pulsing on a still screen costs
  // the browser's compositor its own square); `whole` draws all of it.
  bool draw(const render::DrawList& list, bool whole = false);
  // The pictures of the list start loading (the first frame's, before there is a context).
  static void prefetch(const render::DrawList& list);
  // The canvas lost its picture (shown again, a new context): the next frame is drawn whole.
  void forgetLastFrame() { drawn_.clear(); }

 private:
  // As the page's script writes it: eight floats.
  struct Raster {
    float page = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0, w = 0, h = 0, lineHeight = 0;
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  using PartKey = std::pair<unsigned long long, const void*>;

  void quad(const eng::Vec2 corners[4], const Raster& r, float u0, float u1, eng::Color c);
  void shape(const render::DrawItem& it);
  void solid(const eng::Affine& m, eng::Color c);
  void picture(const render::DrawItem& it);
  void text(const render::DrawItem& it);
  void placeholder(const render::DrawItem& it);
  void usePage(int page);
  bool steady(const PartKey& key, float size);

  // What an item's vertices were, to tell where the frame changed.
  struct Drawn {
    uint64_t look;
    float x0, y0, x1, y1;
  };
  // Where the items of this frame differ from the last frame's; false: draw it whole.
  bool changedArea(const render::DrawList& list, int32_t area[4]);

  std::vector<Vertex> verts_;
  std::vector<std::pair<size_t, int>> itemEnds_;  // by item, bars too: its vertices' end, page
  std::vector<Drawn> drawn_, now_;
  float lastW_ = 0, lastH_ = 0;
  std::vector<int32_t> batches_;  // page, vertex count
  int page_ = 0;
  bool complete_ = true;
  std::map<PartKey, float> lastSize_;
  unsigned long long frames_ = 0;
};

}  // namespace mmweb

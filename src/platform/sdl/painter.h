#pragma once
// Draws a draw list with an SDL_Renderer: pictures, texts, plain boxes, confetti and stars,
// then the letter-box bars.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"

namespace mmsdl {

// The colour around the 2:3 view (the art's navy, so the bars read as the game's frame).
constexpr SDL_Color kLetterBox{0x1D, 0x2B, 0x53, 0xFF};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, eng::Log& log);
  // Clears, draws every item inside the view and the bars; does not present.
  void draw(const render::DrawList& list);
  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

 private:
  void drawPicture(const render::DrawItem& it, float ppuScale);
  void drawText(const render::DrawItem& it);
  void drawTexture(SDL_Texture* t, int tw, int th, const eng::Affine& m, const render::DrawItem& it,
                   SDL_Color tint, bool exact);
  // An item's part from frame to frame: its object (by serial, never reused, unlike an
  // address after a scene change) and the part's own field.
  struct PartKey {
    unsigned long long object;
    const void* part;
    bool operator==(const PartKey& o) const { return object == o.object && part == o.part; }
  };
  struct PartHash {
    size_t operator()(const PartKey& k) const {
      return std::hash<unsigned long long>()(k.object) * 31 + std::hash<const void*>()(k.part);
    }
  };
  using LastSizes = std::unordered_map<PartKey, float, PartHash>;
  static PartKey keyOf(const render::DrawItem& it, const void* part);
  bool rasterFor(const render::DrawItem& it, bool peek, PictureCache::Request& out);
  static bool steady(LastSizes& last, const PartKey& key, float size);
  void placeholder(const render::DrawItem& it);
  void queueShape(const render::DrawItem& it);
  void flushShapes();

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache texts_;
  float lastPpu_ = 0;
  std::vector<SDL_Vertex> shapes_;
  LastSizes lastPicture_, lastText_;
  std::vector<PictureCache::Request> wanted_;
  unsigned long long frames_ = 0;
};

}  // namespace mmsdl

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

#include "frontends/render/draw_list.h"
#include "frontends/sdl/picture_cache.h"
#include "frontends/sdl/text_cache.h"

namespace mmsdl {

// The colour around the 2:3 view (the art's navy, so the bars read as the game's frame).
constexpr SDL_Color kLetterBox{0x1D, 0x2B, 0x53, 0xFF};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, eng::Log& log);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  // Clears, draws every item inside the view and the bars; does not present.
  void draw(const render::DrawList& list);
  // A window keeps its last frame in a texture and draws again only the part where items
  // changed (a pulsing purse costs its own square, not the whole machine). Screenshots draw
  // one frame and leave this off.
  void keepLastFrame(bool on) { retained_ = on; }
  // Every frame goes into the kept frame, never to the renderer's own window, which the
  // window's output reads back from (only the part drawn again, `lastArea`).
  void drawOffscreen(bool on) { offscreen_ = on; }
  SDL_Texture* frame() const { return offscreen_ && targetCurrent_ ? target_ : nullptr; }
  // The window pixels drawn in the last frame (all of them when it was drawn whole).
  SDL_Rect lastArea() const { return area_; }
  // The kept frame is lost (the renderer's targets were reset): the next one is drawn whole.
  void forgetLastFrame();
  SDL_Renderer* renderer() const { return renderer_; }
  // The share of the view the next `draw` of `list` would draw again, 0 to 1 (1: whole).
  float pendingShare(const render::DrawList& list);
  // Another painter drew the frames since this one last did, into the same window: this one
  // takes over what that one knows of them, so its next frame is drawn again only where the
  // window's picture changes. Its own kept frame then holds old pixels outside the parts it
  // draws, which is enough as long as only those parts are shown from it.
  void takeOver(const Painter& other);
  // Makes rasters only for what it draws (a painter of small parts beside one that draws the
  // frames whole), so that the pictures are not kept twice.
  void drawPartsOnly(bool on) { partsOnly_ = on; }
  // Lets go of every raster and text made so far, and of its kept frame (another painter drew
  // the frame whole).
  void releaseCaches();
  // The share of the view drawn again in the last frame, 0 to 1 (benchmarks, tests).
  float lastRedrawnShare() const { return redrawn_; }
  // Pictures in batches from shared pages (on by itself on renderers of the graphics hardware;
  // the tests turn it on with the software one, which then samples scaled pictures unsmoothed).
  void batchPictures(bool on);
  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

 private:
  void drawPicture(const render::DrawItem& it, float ppuScale);
  // Where a text goes: its texture and the box it fills; false when there is nothing to draw.
  struct TextPlace {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    eng::Affine box;
    bool exact = false;
  };
  bool placeText(const render::DrawItem& it, bool peek, TextPlace& out);
  void drawText(const render::DrawItem& it);
  void drawItems(const render::DrawList& list, const SDL_Rect* only);
  // What an item looked like when last drawn, to tell which parts of the frame changed.
  struct Drawn {
    render::DrawItem item;
    std::string picture, text;
    SDL_FRect bounds;
    bool changed;
  };
  SDL_FRect boundsOf(const render::DrawItem& it);
  static bool sameLook(const render::DrawItem& it, const Drawn& d);
  // The window pixels to draw again, or false when the frame is to be drawn whole.
  bool changedArea(const render::DrawList& list, SDL_Rect& area);
  bool ensureTarget(int w, int h);
  // Draws `src` of texture `t` over the unit square that `m` places; one turned or scaled
  // without skew goes as SDL's own copy does.
  void drawTexture(SDL_Texture* t, SDL_Rect src, const eng::Affine& m, const render::DrawItem& it,
                   SDL_Color tint, bool exact);
  // Appends a textured quad (corners clockwise from the top left) to the batch, drawing the
  // batch first when it is of another texture.
  void batchQuad(SDL_Texture* t, const SDL_FPoint corner[4], const SDL_FPoint uv[4],
                 SDL_Color tint);
  void flushBatch();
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
  struct LastSize {
    float size;
    unsigned long long seen;  // frame
  };
  using LastSizes = std::unordered_map<PartKey, LastSize, PartHash>;
  static PartKey keyOf(const render::DrawItem& it, const void* part);
  bool rasterFor(const render::DrawItem& it, bool peek, PictureCache::Request& out);
  bool steady(LastSizes& last, const PartKey& key, float size) const;
  // Whether a size peeked at before drawing is the one remembered (unknown ones count).
  static bool sameSize(const LastSizes& last, const PartKey& key, float size);
  void placeholder(const render::DrawItem& it);
  void queueShape(const render::DrawItem& it);
  void flushShapes();

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache texts_;
  float lastPpu_ = 0;
  std::vector<SDL_Vertex> shapes_;
  // Textured quads of one texture waiting to be drawn in one call (renderers on the graphics
  // hardware; the software one draws each copy at once, with smoothing where it scales).
  bool batching_ = false;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> batch_;
  std::vector<int> batchIndices_;
  LastSizes lastPicture_, lastText_;
  std::vector<PictureCache::Request> wanted_;
  unsigned long long frames_ = 0;
  bool retained_ = false;
  bool offscreen_ = false;
  bool partsOnly_ = false;
  SDL_Rect area_{0, 0, 0, 0};
  SDL_Texture* target_ = nullptr;  // the last frame, when kept
  int targetW_ = 0, targetH_ = 0;
  bool targetCurrent_ = false;
  std::vector<Drawn> drawn_;
  std::vector<SDL_FRect> bounds_;  // this frame's, by item
  std::vector<bool> changed_;      // this frame's, by item
  float redrawn_ = 1;
};

}  // namespace mmsdl

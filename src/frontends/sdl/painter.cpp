#include "frontends/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sprite.h"

namespace mmsdl {

using eng::Affine;
using render::DrawItem;

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color toSdl(const eng::Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
float length(float x, float y) { return std::sqrt(x * x + y * y); }
bool overlaps(const SDL_FRect& b, const SDL_Rect& r) {
  return b.x < r.x + r.w && b.y < r.y + r.h && b.x + b.w > r.x && b.y + b.h > r.y;
}

// A star's outline around the unit square's centre: ten points, outer and inner in turn.
constexpr int kStarPoints = 10;
eng::Vec2 starPoint(int i) {
  float r = i % 2 == 0 ? 0.5f : 0.21f;
  float a = (90.0f + 36.0f * i) * eng::kDegToRad;
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, eng::Log& log)
    : renderer_(renderer),
      pictures_(renderer, assetsDir / "sprites", log),
      texts_(renderer, assetsDir / "fonts", log) {
  SDL_RendererInfo info{};
  batchPictures(SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") != 0);
}

void Painter::batchPictures(bool on) {
  batching_ = on;
  pictures_.useAtlas(on);
}

Painter::~Painter() {
  if (target_) SDL_DestroyTexture(target_);
}

void Painter::forgetLastFrame() {
  targetCurrent_ = false;
  drawn_.clear();
}

float Painter::pendingShare(const render::DrawList& list) {
  SDL_Rect area{};
  if (!retained_ || !targetCurrent_ || list.pixelsPerUnit != lastPpu_ || !changedArea(list, area))
    return 1;
  const float view = std::max(1.0f, list.viewport.w * list.viewport.h);
  return std::min(1.0f, static_cast<float>(area.w) * static_cast<float>(area.h) / view);
}

void Painter::releaseCaches() {
  pictures_.dropRasters();
  texts_.clear();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  targetW_ = targetH_ = 0;
  targetCurrent_ = false;
}

void Painter::takeOver(const Painter& other) {
  drawn_ = other.drawn_;
  lastPicture_ = other.lastPicture_;
  lastText_ = other.lastText_;
  frames_ = other.frames_;
  lastPpu_ = other.lastPpu_;
  area_ = other.area_;
  if (!other.targetCurrent_ || !ensureTarget(other.targetW_, other.targetH_)) {
    forgetLastFrame();
    return;
  }
  targetCurrent_ = true;
}

void Painter::draw(const render::DrawList& list) {
  if (list.pixelsPerUnit != lastPpu_) {
    // The window's scale changed: rasters of the old size would be drawn blurred or wasteful.
    if (lastPpu_ != 0) {
      pictures_.dropRasters();
      texts_.clear();
    }
    lastPpu_ = list.pixelsPerUnit;
    forgetLastFrame();
  }
  SDL_Rect area{};
  const int w = static_cast<int>(list.screenW), h = static_cast<int>(list.screenH);
  const bool part = retained_ && changedArea(list, area);
  // Every raster missing for this frame is made at once, on several threads: a new scene's
  // pictures then cost about the slowest one rather than all of them in turn.
  const bool onlyArea = partsOnly_ && part && targetCurrent_;
  wanted_.clear();
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& it = list.items[i];
    PictureCache::Request r;
    if (it.kind != DrawItem::Kind::Picture || !rasterFor(it, true, r)) continue;
    if (onlyArea && !overlaps(bounds_[i], area)) continue;
    wanted_.push_back(r);
  }
  pictures_.prepare(wanted_);
  const float view = std::max(1.0f, list.viewport.w * list.viewport.h);
  if (offscreen_ && !ensureTarget(w, h)) {
    area_ = {0, 0, 0, 0};
    return;
  }
  if ((part || offscreen_) && (targetCurrent_ || ensureTarget(w, h))) {
    SDL_SetRenderTarget(renderer_, target_);
    if (!targetCurrent_ || !part) {
      drawItems(list, nullptr);
      redrawn_ = 1;
      area_ = {0, 0, w, h};
    } else {
      if (area.w > 0 && area.h > 0) drawItems(list, &area);
      redrawn_ = std::min(1.0f, static_cast<float>(area.w) * static_cast<float>(area.h) / view);
      area_ = area;
    }
    targetCurrent_ = true;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!offscreen_) SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  } else {
    // Much changed (or nothing kept): straight to the window, which costs no copy.
    drawItems(list, nullptr);
    targetCurrent_ = false;
    redrawn_ = 1;
    area_ = {0, 0, w, h};
  }
  if (retained_) {
    drawn_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
      const DrawItem& it = list.items[i];
      Drawn& d = drawn_[i];
      d.changed = changed_[i];
      d.item = it;
      d.picture = it.picture ? *it.picture : std::string();
      d.text = it.text ? *it.text : std::string();
      d.item.picture = d.item.text = nullptr;
      d.item.object = nullptr;
      d.bounds = bounds_[i];
    }
  }
  pictures_.endFrame();
  texts_.endFrame();
  // Objects come and go: the sizes of those gone are forgotten now and then.
  if (++frames_ % 600 == 0) {
    // Only those not drawn for a while: one still moving must not look new (and steady).
    for (LastSizes* last : {&lastPicture_, &lastText_})
      std::erase_if(*last, [this](const auto& e) { return frames_ - e.second.seen > 600; });
  }
}

void Painter::drawItems(const render::DrawList& list, const SDL_Rect* only) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto& v = list.viewport;
  SDL_Rect clip{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                static_cast<int>(std::ceil(v.w)), static_cast<int>(std::ceil(v.h))};
  // White under the scene, so a scene without a background never shows the bars' colour; the
  // bars go on last (a clear costs far less than filling the view once more).
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  if (only) {
    clip = *only;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderFillRect(renderer_, &clip);
  } else {
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& it = list.items[i];
    if (only && !overlaps(bounds_[i], clip)) {
      // Not drawn, still shown: its raster must not go as unused.
      PictureCache::Request r;
      if (it.kind == DrawItem::Kind::Picture && rasterFor(it, false, r)) {
        if (partsOnly_)
          pictures_.touch(*it.picture, r.w, r.h, r.disabled, r.exact);
        else
          pictures_.get(*it.picture, r.w, r.h, r.disabled, r.exact);
      }
      continue;
    }
    switch (it.kind) {
      case DrawItem::Kind::Solid:
      case DrawItem::Kind::Star:
        flushBatch();
        queueShape(it);
        break;
      case DrawItem::Kind::Picture:
        flushShapes();
        drawPicture(it, list.pixelsPerUnit);
        break;
      case DrawItem::Kind::Text:
        flushShapes();
        drawText(it);
        break;
    }
  }
  flushShapes();
  flushBatch();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (only) return;  // the part drawn again lies inside the view
  SDL_SetRenderDrawColor(renderer_, kLetterBox.r, kLetterBox.g, kLetterBox.b, 255);
  for (const auto& b : list.bars) {
    SDL_FRect r{b.x, b.y, b.w, b.h};
    SDL_RenderFillRectF(renderer_, &r);
  }
}

bool Painter::ensureTarget(int w, int h) {
  if (target_ && targetW_ == w && targetH_ == h) return true;
  if (target_) SDL_DestroyTexture(target_);
  targetCurrent_ = false;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) {
    retained_ = false;  // no target textures here: every frame is drawn whole
    return false;
  }
  targetW_ = w;
  targetH_ = h;
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  return true;
}

SDL_FRect Painter::boundsOf(const DrawItem& it) {
  eng::Vec2 c[4];
  if (it.kind == DrawItem::Kind::Text) {
    TextPlace place;
    if (!placeText(it, true, place)) return {0, 0, 0, 0};
    DrawItem box = it;
    box.xform = place.box;
    render::corners(box, c);
  } else {
    render::corners(it, c);
  }
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Painter::sameLook(const DrawItem& a, const Drawn& d) {
  const DrawItem& b = d.item;
  const Affine &m = a.xform, &n = b.xform;
  return a.kind == b.kind && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
         m.ty == n.ty && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a && a.flipX == b.flipX &&
         a.crop == b.crop && a.disabled == b.disabled && a.fontSize == b.fontSize &&
         a.maxWidth == b.maxWidth && a.align == b.align && a.bold == b.bold &&
         (a.picture ? *a.picture == d.picture : d.picture.empty()) &&
         (a.text ? *a.text == d.text : d.text.empty());
}

// The union of where changed items are now and where they were, padded for smoothing and
// whole-pixel snapping. An item that changed in the frame before counts too: once it stops
// moving it is drawn from a raster of its own size, which looks a hair different.
bool Painter::changedArea(const render::DrawList& list, SDL_Rect& area) {
  const size_t n = list.items.size();
  bounds_.resize(n);
  changed_.assign(n, true);
  for (size_t i = 0; i < n; ++i) bounds_[i] = boundsOf(list.items[i]);
  if (drawn_.size() != n) return false;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto add = [&](const SDL_FRect& b) {
    if (b.w <= 0 || b.h <= 0) return;
    x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
  };
  for (size_t i = 0; i < n; ++i) {
    changed_[i] = !sameLook(list.items[i], drawn_[i]);
    if (!changed_[i] && !drawn_[i].changed) continue;
    add(bounds_[i]);
    add(drawn_[i].bounds);
  }
  area = {0, 0, 0, 0};
  if (x1 <= x0 || y1 <= y0) return true;  // nothing to draw again
  const auto& v = list.viewport;
  constexpr float kPad = 2;
  int ax0 = static_cast<int>(std::floor(std::max(x0 - kPad, v.x)));
  int ay0 = static_cast<int>(std::floor(std::max(y0 - kPad, v.y)));
  int ax1 = static_cast<int>(std::ceil(std::min(x1 + kPad, v.x + v.w)));
  int ay1 = static_cast<int>(std::ceil(std::min(y1 + kPad, v.y + v.h)));
  if (ax1 <= ax0 || ay1 <= ay0) return true;
  area = {ax0, ay0, ax1 - ax0, ay1 - ay0};
  // Past half the view, drawing it all straight to the window is cheaper than the copy.
  return static_cast<float>(area.w) * static_cast<float>(area.h) <= 0.5f * v.w * v.h;
}

// Whether an item has kept its pixel size since the last frame: a steady picture or text is
// drawn pixel for pixel from a raster of its own size; one that grows or shrinks uses stepped,
// smoothed rasters, so an animation does not rasterise every frame.
Painter::PartKey Painter::keyOf(const DrawItem& it, const void* part) {
  return {it.object ? it.object->serial() : 0, part};
}

bool Painter::steady(LastSizes& last, const PartKey& key, float size) const {
  auto [it, fresh] = last.try_emplace(key, LastSize{size, frames_});
  if (fresh) return true;
  bool same = std::fabs(it->second.size - size) < 0.01f;
  it->second = {size, frames_};
  return same;
}

bool Painter::sameSize(const LastSizes& last, const PartKey& key, float size) {
  auto found = last.find(key);
  return found == last.end() || std::fabs(found->second.size - size) < 0.01f;
}

namespace {
bool axisAligned(const Affine& m) {
  return std::fabs(m.b) < 1e-4f * std::fabs(m.a) && std::fabs(m.c) < 1e-4f * std::fabs(m.d);
}
}  // namespace

// The raster a picture item is drawn from this frame; false when it is too small to draw.
// `peek` leaves the remembered sizes as they are (the pre-pass looks before the drawing does).
bool Painter::rasterFor(const DrawItem& it, bool peek, PictureCache::Request& out) {
  const Affine& m = it.xform;
  // The raster covers the whole picture, even when only part of it is shown.
  float crop = it.crop > 0 ? it.crop : 1;
  float wpx = length(m.a, m.b) / crop, hpx = length(m.c, m.d);
  if (wpx < 0.5f || hpx < 0.5f) return false;
  float size = wpx * 4096 + hpx;
  PartKey key = keyOf(it, it.picture);
  bool exact = false;
  if (axisAligned(m)) {
    if (peek) {
      exact = sameSize(lastPicture_, key, size);
    } else {
      exact = steady(lastPicture_, key, size);
    }
  }
  out.file = it.picture;
  out.w = exact ? static_cast<int>(std::ceil(wpx - 0.02f)) : render::rasterSize(wpx);
  out.h = exact ? static_cast<int>(std::ceil(hpx - 0.02f)) : render::rasterSize(hpx);
  out.disabled = it.disabled;
  out.exact = exact;
  return true;
}

void Painter::drawPicture(const DrawItem& it, float) {
  PictureCache::Request r;
  if (!rasterFor(it, false, r)) return;
  PictureCache::Piece piece = pictures_.get(*it.picture, r.w, r.h, r.disabled, r.exact);
  if (!piece) {
    flushBatch();
    placeholder(it);
    return;
  }
  drawTexture(piece.texture, piece.at, it.xform, it, toSdl(it.color), r.exact);
}

bool Painter::placeText(const DrawItem& it, bool peek, TextPlace& out) {
  const Affine& m = it.xform;
  float unitX = length(m.a, m.b), unitY = length(m.c, m.d);  // pixels per local unit
  float linePx = it.fontSize * unitY;
  if (linePx < 1 || unitX <= 0) return false;
  float wrapPx = it.maxWidth > 0 && !it.prewrapped ? it.maxWidth * unitX : 0;
  bool exact = false;
  if (axisAligned(m)) {
    PartKey key = keyOf(it, it.text);
    if (peek) {
      exact = sameSize(lastText_, key, linePx);
    } else {
      exact = steady(lastText_, key, linePx);
    }
  }
  const auto& r = texts_.get(*it.text, linePx, it.bold, wrapPx, it.align, exact);
  if (!r.texture || r.lineHeight <= 0) return false;
  // Drawn pixel for pixel when exact; else scaled to the wanted line height.
  float scale = exact ? 1.0f : linePx / r.lineHeight;
  float w = r.w * scale / unitX, h = r.h * scale / unitY;  // local units
  // Alignment: inside a box of maxWidth centred on the object when it wraps, else about the
  // object's origin (left: starts there, right: ends there).
  float cx = 0;
  float half = it.maxWidth > 0 ? it.maxWidth / 2 : 0;
  if (it.align == eng::TextLabel::Align::Left)
    cx = -half + w / 2;
  else if (it.align == eng::TextLabel::Align::Right)
    cx = half - w / 2;
  out = {r.texture, r.w, r.h, m * Affine{w, 0, 0, h, cx, 0}, exact};
  return true;
}

void Painter::drawText(const DrawItem& it) {
  TextPlace place;
  if (!placeText(it, false, place)) return;
  eng::Color c = it.color;
  if (it.disabled) c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a * 0.7f};
  drawTexture(place.texture, {0, 0, place.w, place.h}, place.box, it, toSdl(c), place.exact);
}

void Painter::drawTexture(SDL_Texture* t, SDL_Rect src, const Affine& m, const DrawItem& it,
                          SDL_Color tint, bool exact) {
  float crop = it.kind == DrawItem::Kind::Picture ? std::clamp(it.crop, 0.0f, 1.0f) : 1.0f;
  const int th = src.h;
  src.w = std::max(1, static_cast<int>(std::lround(src.w * crop)));
  int texW = 1, texH = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH);
  // Columns of m: where the picture's right (a, b) and top (c, d) point on the window.
  float w = length(m.a, m.b), h = length(m.c, m.d);
  bool sheared = std::fabs(m.a * m.c + m.b * m.d) > 1e-3f * w * h;
  if (!sheared && w > 0 && h > 0) {
    float angle = std::atan2(m.b, m.a);
    // The picture's downward direction after that rotation, against where m sends it.
    float downX = -std::sin(angle), downY = std::cos(angle);
    bool mirrored = (-m.c * downX - m.d * downY) < 0;
    int flip = SDL_FLIP_NONE;
    if (it.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (mirrored) flip |= SDL_FLIP_VERTICAL;
    SDL_FRect dst{m.tx - w / 2, m.ty - h / 2, w, h};
    if (exact && std::fabs(w - src.w) <= 1.0f && std::fabs(h - th) <= 1.0f) {
      // Pixel for pixel on whole pixels: unsmoothed sampling then shows the raster as it is.
      dst = {std::round(m.tx - src.w / 2.0f), std::round(m.ty - th / 2.0f),
             static_cast<float>(src.w), static_cast<float>(th)};
    }
    if (!batching_) {
      SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(t, tint.a);
      SDL_RenderCopyExF(renderer_, t, &src, &dst, angle * eng::kRadToDeg, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
      return;
    }
    // The same quad as that copy: turned about its centre, flipped by its texture corners.
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    const float lx[4] = {-dst.w / 2, dst.w / 2, dst.w / 2, -dst.w / 2};
    const float ly[4] = {-dst.h / 2, -dst.h / 2, dst.h / 2, dst.h / 2};
    float u0 = static_cast<float>(src.x) / texW, u1 = static_cast<float>(src.x + src.w) / texW;
    float v0 = static_cast<float>(src.y) / texH, v1 = static_cast<float>(src.y + src.h) / texH;
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    SDL_FPoint corner[4], uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i)
      corner[i] = {cx + lx[i] * c - ly[i] * s, cy + lx[i] * s + ly[i] * c};
    batchQuad(t, corner, uv, tint);
    return;
  }
  // Skewed by a non-uniform parent scale under a rotation: textured triangles follow any affine.
  float u0 = static_cast<float>(src.x) / texW, u1 = static_cast<float>(src.x + src.w) / texW;
  const float v0 = static_cast<float>(src.y) / texH, v1 = static_cast<float>(src.y + th) / texH;
  if (it.flipX) std::swap(u0, u1);
  const eng::Vec2 local[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  SDL_FPoint corner[4], uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    eng::Vec2 p = m.apply(local[i]);
    corner[i] = {p.x, p.y};
  }
  batchQuad(t, corner, uv, tint);
  if (!batching_) flushBatch();
}

void Painter::batchQuad(SDL_Texture* t, const SDL_FPoint corner[4], const SDL_FPoint uv[4],
                        SDL_Color tint) {
  if (t != batchTexture_) flushBatch();
  batchTexture_ = t;
  const int base = static_cast<int>(batch_.size());
  for (int i = 0; i < 4; ++i) batch_.push_back({corner[i], tint, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
}

void Painter::flushBatch() {
  if (batch_.empty()) return;
  // The tint is in the vertices; the texture's own must not darken it twice.
  SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(batchTexture_, 255);
  SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                     batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  batch_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
}

void Painter::queueShape(const DrawItem& it) {
  SDL_Color c = toSdl(it.color);
  const Affine& m = it.xform;
  auto vert = [&](eng::Vec2 local) {
    eng::Vec2 p = m.apply(local);
    return SDL_Vertex{{p.x, p.y}, c, {0, 0}};
  };
  if (it.kind == DrawItem::Kind::Solid) {
    SDL_Vertex q[4] = {vert({-0.5f, 0.5f}), vert({0.5f, 0.5f}), vert({0.5f, -0.5f}),
                       vert({-0.5f, -0.5f})};
    for (int i : {0, 1, 2, 0, 2, 3}) shapes_.push_back(q[i]);
    return;
  }
  SDL_Vertex centre = vert({0, 0});
  for (int i = 0; i < kStarPoints; ++i) {
    shapes_.push_back(centre);
    shapes_.push_back(vert(starPoint(i)));
    shapes_.push_back(vert(starPoint((i + 1) % kStarPoints)));
  }
}

void Painter::flushShapes() {
  if (shapes_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, shapes_.data(), static_cast<int>(shapes_.size()), nullptr,
                     0);
  shapes_.clear();
}

// A missing picture shows as a magenta-outlined box with a light fill where it would be, so
// the gap is plain to see in a screenshot while the game plays on.
void Painter::placeholder(const DrawItem& it) {
  DrawItem fill = it;
  fill.kind = DrawItem::Kind::Solid;
  fill.color = {1, 0, 1, 0.18f};
  queueShape(fill);
  const float thick = 3;
  // Edges as thin quads (lines of one pixel vanish on high-density screens).
  auto edge = [&](eng::Vec2 a, eng::Vec2 b) {
    DrawItem e = it;
    e.kind = DrawItem::Kind::Solid;
    e.color = {1, 0, 1, 1};
    float dx = b.x - a.x, dy = b.y - a.y, len = length(dx, dy);
    if (len <= 0) return;
    float nx = -dy / len * thick, ny = dx / len * thick;
    // A unit square mapped onto the strip from a to b, `thick` pixels wide, inside the box.
    e.xform = Affine{dx, dy, nx, ny, (a.x + b.x) / 2 + nx / 2, (a.y + b.y) / 2 + ny / 2};
    queueShape(e);
  };
  eng::Vec2 c[4];
  render::corners(it, c);
  // Corners run clockwise on the window, so each strip's normal points into the box.
  for (int i = 0; i < 4; ++i) edge(c[i], c[(i + 1) % 4]);
}

}  // namespace mmsdl

#include "frontends/web/web_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"
#include "frontends/web/web_bridge.h"

namespace mmweb {

using eng::Affine;
using render::DrawItem;

namespace {

// The desktop's letter-box colour: the game's navy.
constexpr eng::Color kLetterBox{0x1D / 255.0f, 0x2B / 255.0f, 0x53 / 255.0f, 1};
// Where the white block lies in every atlas page, in page units (a texel's centre inside it).
constexpr float kWhiteUV = 4.0f / 2048.0f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

bool axisAligned(const Affine& m) {
  return std::fabs(m.b) < 1e-4f * std::fabs(m.a) && std::fabs(m.c) < 1e-4f * std::fabs(m.d);
}

void cornersOf(const Affine& m, eng::Vec2 out[4]) {
  out[0] = m.apply({-0.5f, 0.5f});
  out[1] = m.apply({0.5f, 0.5f});
  out[2] = m.apply({0.5f, -0.5f});
  out[3] = m.apply({-0.5f, -0.5f});
}

// A star's outline around the unit square's centre: ten points, outer and inner in turn.
constexpr int kStarPoints = 10;
eng::Vec2 starPoint(int i) {
  float r = i % 2 == 0 ? 0.5f : 0.21f;
  float a = (90.0f + 36.0f * i) * eng::kDegToRad;
  return {r * std::cos(a), r * std::sin(a)};
}

// The line height rendered for a wanted one: a small step up, so a pulsing label is
// re-rendered rarely (as on the desktop).
int quantiseLine(float px) {
  if (!(px > 1)) return 2;
  int p = 1;
  while (p * 2 <= px) p *= 2;
  int step = p >= 64 ? p / 16 : 2;
  int n = static_cast<int>(std::ceil(px / step - 1e-4f)) * step;
  return n > 2048 ? 2048 : n;
}

}  // namespace

void WebPainter::usePage(int page) {
  if (page == page_ && !batches_.empty()) return;
  page_ = page;
  batches_.push_back(page);
  batches_.push_back(0);
}

void WebPainter::quad(const eng::Vec2 c[4], const Raster& r, float u0, float u1, eng::Color col) {
  usePage(static_cast<int>(r.page));
  // Corners: top-left, top-right, bottom-right, bottom-left of the picture; v runs down.
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {r.v0, r.v0, r.v1, r.v1};
  for (int i : {0, 1, 2, 0, 2, 3})
    verts_.push_back({c[i].x, c[i].y, us[i], vs[i], col.r, col.g, col.b, col.a});
  batches_.back() += 6;
}

void WebPainter::solid(const Affine& m, eng::Color c) {
  eng::Vec2 corner[4];
  cornersOf(m, corner);
  Raster white{static_cast<float>(page_), kWhiteUV, kWhiteUV, kWhiteUV, kWhiteUV};
  quad(corner, white, kWhiteUV, kWhiteUV, c);
}

void WebPainter::shape(const DrawItem& it) {
  if (it.kind == DrawItem::Kind::Solid) return solid(it.xform, it.color);
  usePage(page_);
  eng::Color c = it.color;
  auto vert = [&](eng::Vec2 local) {
    eng::Vec2 p = it.xform.apply(local);
    return Vertex{p.x, p.y, kWhiteUV, kWhiteUV, c.r, c.g, c.b, c.a};
  };
  for (int i = 0; i < kStarPoints; ++i) {
    verts_.push_back(vert({0, 0}));
    verts_.push_back(vert(starPoint(i)));
    verts_.push_back(vert(starPoint((i + 1) % kStarPoints)));
  }
  batches_.back() += 3 * kStarPoints;
}

// Whether an item has kept its pixel size since the last frame: a steady one is rasterised at
// its own size; one that grows or shrinks uses stepped sizes, so an animation does not
// rasterise every frame.
bool WebPainter::steady(const PartKey& key, float size) {
  auto [it, fresh] = lastSize_.try_emplace(key, size);
  if (fresh) return true;
  bool same = std::fabs(it->second - size) < 0.01f;
  it->second = size;
  return same;
}

void WebPainter::picture(const DrawItem& it) {
  const Affine& m = it.xform;
  // The raster covers the whole picture, even when only part of it is shown.
  float crop = std::clamp(it.crop > 0 ? it.crop : 1.0f, 0.0f, 1.0f);
  float wpx = length(m.a, m.b) / std::max(crop, 1e-3f), hpx = length(m.c, m.d);
  if (wpx < 0.5f || hpx < 0.5f) return;
  PartKey key{it.object ? it.object->serial() : 0, it.picture};
  bool exact = axisAligned(m) && steady(key, wpx * 4096 + hpx);
  int w = exact ? static_cast<int>(std::ceil(wpx - 0.02f)) : render::rasterSize(wpx);
  int h = exact ? static_cast<int>(std::ceil(hpx - 0.02f)) : render::rasterSize(hpx);
  Raster r;
  int state = mm_picture(it.picture->c_str(), w, h, it.disabled ? 1 : 0, &r.page);
  if (state == 0) {
    complete_ = false;  // drawn once it has loaded
    return;
  }
  if (state < 0) return placeholder(it);
  eng::Vec2 corner[4];
  cornersOf(m, corner);
  float u0 = r.u0, u1 = r.u0 + (r.u1 - r.u0) * crop;
  if (it.flipX) std::swap(u0, u1);
  quad(corner, r, u0, u1, it.color);
}

void WebPainter::text(const DrawItem& it) {
  const Affine& m = it.xform;
  float unitX = length(m.a, m.b), unitY = length(m.c, m.d);  // pixels per local unit
  float linePx = it.fontSize * unitY;
  if (linePx < 1 || unitX <= 0 || it.text->empty()) return;
  bool exact = axisAligned(m) && steady({it.object ? it.object->serial() : 0, it.text}, linePx);
  int line = exact ? std::max(2, static_cast<int>(std::lround(linePx))) : quantiseLine(linePx);
  // Lines the engine has already fitted are drawn as they are; the page wraps only the rest.
  float wrapPx = it.maxWidth > 0 && !it.prewrapped ? it.maxWidth * unitX * line / linePx : 0;
  Raster r;
  if (mm_text(it.text->c_str(), line, it.bold ? 1 : 0, wrapPx, static_cast<int>(it.align),
              &r.page) <= 0 ||
      r.lineHeight <= 0)
    return;
  float scale = linePx / r.lineHeight;
  float w = r.w * scale / unitX, h = r.h * scale / unitY;  // local units
  // Alignment: inside a box of maxWidth centred on the object when it wraps, else about the
  // object's origin (left: starts there, right: ends there).
  float cx = 0, half = it.maxWidth > 0 ? it.maxWidth / 2 : 0;
  if (it.align == eng::TextLabel::Align::Left)
    cx = -half + w / 2;
  else if (it.align == eng::TextLabel::Align::Right)
    cx = half - w / 2;
  Affine box = m * Affine{w, 0, 0, h, cx, 0};
  eng::Color c = it.color;
  if (it.disabled) c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a * 0.7f};
  eng::Vec2 corner[4];
  cornersOf(box, corner);
  quad(corner, r, r.u0, r.u1, c);
}

// A missing picture shows as a magenta-outlined box with a light fill, as on the desktop.
void WebPainter::placeholder(const DrawItem& it) {
  solid(it.xform, {1, 0, 1, 0.18f});
  eng::Vec2 c[4];
  render::corners(it, c);
  const float thick = 3;
  for (int i = 0; i < 4; ++i) {
    eng::Vec2 a = c[i], b = c[(i + 1) % 4];
    float dx = b.x - a.x, dy = b.y - a.y, len = length(dx, dy);
    if (len <= 0) continue;
    float nx = -dy / len * thick, ny = dx / len * thick;
    solid(Affine{dx, dy, nx, ny, (a.x + b.x) / 2 + nx / 2, (a.y + b.y) / 2 + ny / 2}, {1, 0, 1, 1});
  }
}

bool WebPainter::changedArea(const render::DrawList& list, int32_t area[4]) {
  now_.clear();
  size_t from = 0;
  for (auto [end, page] : itemEnds_) {
    // FNV-1a over the item's vertices and the atlas page they sample.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
      for (size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    mix(verts_.data() + from, (end - from) * sizeof(Vertex));
    mix(&page, sizeof page);
    Drawn d{h, 1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = from; i < end; ++i) {
      d.x0 = std::min(d.x0, verts_[i].x), d.y0 = std::min(d.y0, verts_[i].y);
      d.x1 = std::max(d.x1, verts_[i].x), d.y1 = std::max(d.y1, verts_[i].y);
    }
    now_.push_back(d);
    from = end;
  }
  const bool comparable =
      drawn_.size() == now_.size() && lastW_ == list.screenW && lastH_ == list.screenH;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto add = [&](const Drawn& d) {
    if (d.x1 < d.x0) return;  // nothing drawn
    x0 = std::min(x0, d.x0), y0 = std::min(y0, d.y0);
    x1 = std::max(x1, d.x1), y1 = std::max(y1, d.y1);
  };
  if (comparable) {
    for (size_t i = 0; i < now_.size(); ++i) {
      if (now_[i].look == drawn_[i].look) continue;
      add(now_[i]);
      add(drawn_[i]);
    }
  }
  std::swap(drawn_, now_);
  lastW_ = list.screenW, lastH_ = list.screenH;
  if (!comparable) return false;
  area[0] = area[1] = area[2] = area[3] = 0;
  if (x1 <= x0 || y1 <= y0) return true;  // nothing to draw again
  // Padded for smoothing and whole-pixel snapping.
  constexpr float kPad = 2;
  int ax0 = std::max(0, static_cast<int>(std::floor(x0 - kPad)));
  int ay0 = std::max(0, static_cast<int>(std::floor(y0 - kPad)));
  int ax1 = std::min(static_cast<int>(list.screenW), static_cast<int>(std::ceil(x1 + kPad)));
  int ay1 = std::min(static_cast<int>(list.screenH), static_cast<int>(std::ceil(y1 + kPad)));
  if (ax1 <= ax0 || ay1 <= ay0) return true;
  area[0] = ax0, area[1] = ay0, area[2] = ax1 - ax0, area[3] = ay1 - ay0;
  // Past half the canvas, drawing it whole costs no more.
  return static_cast<float>(area[2]) * static_cast<float>(area[3]) <=
         0.5f * list.screenW * list.screenH;
}

void WebPainter::prefetch(const render::DrawList& list) {
  for (const DrawItem& it : list.items)
    if (it.kind == DrawItem::Kind::Picture && it.picture) mm_picture_prefetch(it.picture->c_str());
}

bool WebPainter::draw(const render::DrawList& list, bool whole) {
  verts_.clear();
  batches_.clear();
  itemEnds_.clear();
  complete_ = true;
  page_ = 0;
  for (const DrawItem& it : list.items) {
    switch (it.kind) {
      case DrawItem::Kind::Solid:
      case DrawItem::Kind::Star:
        shape(it);
        break;
      case DrawItem::Kind::Picture:
        picture(it);
        break;
      case DrawItem::Kind::Text:
        text(it);
        break;
    }
    itemEnds_.push_back({verts_.size(), page_});
  }
  // The bars go on last: whatever lies outside the view is covered.
  for (const auto& b : list.bars) {
    solid(Affine{b.w, 0, 0, -b.h, b.x + b.w / 2, b.y + b.h / 2}, kLetterBox);
    itemEnds_.push_back({verts_.size(), page_});
  }
  if (mm_atlas_reset()) {  // rasters of this frame were pushed out: draw again, whole
    drawn_.clear();
    return false;
  }
  int32_t area[4] = {0, 0, 0, 0};
  const bool part = changedArea(list, area) && !whole;
  if (part && (area[2] <= 0 || area[3] <= 0)) return complete_;  // the canvas shows it already
  if (!part) area[2] = area[3] = 0;
  mm_draw(verts_.data(), static_cast<int>(verts_.size()), batches_.data(),
          static_cast<int>(batches_.size() / 2), static_cast<int>(list.screenW),
          static_cast<int>(list.screenH), area);
  // Objects come and go; forgetting their sizes now and then only costs one stepped raster.
  if (++frames_ % 600 == 0) lastSize_.clear();
  return complete_;
}

}  // namespace mmweb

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

bool WebPainter::draw(const render::DrawList& list) {
  verts_.clear();
  batches_.clear();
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
  }
  // The bars go on last: whatever lies outside the view is covered.
  for (const auto& b : list.bars)
    solid(Affine{b.w, 0, 0, -b.h, b.x + b.w / 2, b.y + b.h / 2}, kLetterBox);
  if (mm_atlas_reset()) return false;  // rasters of this frame were pushed out: draw again
  mm_draw(verts_.data(), static_cast<int>(verts_.size()), batches_.data(),
          static_cast<int>(batches_.size() / 2), static_cast<int>(list.screenW),
          static_cast<int>(list.screenH));
  // Objects come and go; forgetting their sizes now and then only costs one stepped raster.
  if (++frames_ % 600 == 0) lastSize_.clear();
  return complete_;
}

}  // namespace mmweb

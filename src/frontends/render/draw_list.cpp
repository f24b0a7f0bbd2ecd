#include "frontends/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/font_metrics.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace render {

using eng::Affine;
using eng::GameObject;

namespace {

// Parts of one object, in the order they are drawn when their sorting orders tie.
enum Part : size_t { kSprite, kTrack, kFillBar, kFillImage, kText, kParticles, kParts };

Affine scaleBy(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
Affine translateBy(float x, float y) { return {1, 0, 0, 1, x, y}; }

struct Walker {
  DrawList& out;
  Affine toPixels;
  size_t index = 0;
  const eng::FontMetrics* fonts = nullptr;  // fits the labels to their boxes

  void add(DrawItem item, const GameObject& o, int order, Part part) {
    item.layer = o.layer();
    item.order = order;
    item.seq = index * kParts + part;
    item.object = &o;
    out.items.push_back(item);
  }

  // A picture (or a plain box when it has none) of `size` local units centred on the object,
  // showing `crop` of its width from the left.
  void box(const GameObject& o, const Affine& m, const std::string& picture, eng::Vec2 size,
           eng::Color color, int order, Part part, bool disabled, float crop = 1,
           bool flipX = false, eng::Color plain = eng::Color::white()) {
    if (crop <= 0 || size.x == 0 || size.y == 0) return;
    DrawItem it;
    it.kind = picture.empty() ? DrawItem::Kind::Solid : DrawItem::Kind::Picture;
    it.picture = picture.empty() ? nullptr : &picture;
    it.color = picture.empty() ? eng::Color{plain.r * color.r, plain.g * color.g, plain.b * color.b,
                                            plain.a * color.a}
                               : color;
    if (it.color.a <= 0) return;
    it.crop = crop < 1 ? crop : 1;
    it.flipX = flipX;
    it.disabled = disabled;
    // The shown part keeps its left edge where the whole picture's would be.
    it.xform = toPixels * m * translateBy(size.x * (it.crop - 1) / 2, 0) *
               scaleBy(size.x * it.crop, size.y);
    add(it, o, order, part);
  }

  void visit(const GameObject& o, const Affine& parent, bool disabledAbove) {
    if (o.destroyed() || !o.activeSelf()) return;
    ++index;
    Affine m = parent * o.localMatrix();
    bool disabled = disabledAbove;
    for (auto& c : o.components()) {
      if (c->removed()) continue;
      if (auto* b = dynamic_cast<const eng::Button*>(c.get())) {
        if (!b->interactable && b->greyWhenOff) disabled = true;
        if (b->pressed()) m = m * scaleBy(kPressedScale, kPressedScale);
        break;
      }
    }
    bool sprite = false, text = false, slider = false, fill = false, burst = false;
    for (auto& c : o.components()) {
      if (c->removed()) continue;
      const eng::Component* comp = c.get();
      if (auto* s = dynamic_cast<const eng::SpriteRenderer*>(comp); s && !sprite) {
        sprite = true;
        if (!s->picture.empty())
          box(o, m, s->picture, s->size, s->color, s->order, kSprite, disabled, 1, s->flipX);
      } else if (auto* t = dynamic_cast<const eng::TextLabel*>(comp); t && !text) {
        text = true;
        if (t->text.empty() || t->color.a <= 0 || t->fontSize <= 0) continue;
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.xform = toPixels * m;
        it.color = t->color;
        it.text = &t->text;
        it.fontSize = t->fontSize;
        it.maxWidth = t->maxWidth;
        if (fonts) {
          const auto& fit = t->fitted(*fonts);
          it.text = &fit.text;
          it.fontSize = fit.fontSize;
          it.prewrapped = true;
        }
        it.align = t->align;
        it.bold = t->bold;
        it.disabled = disabled;
        add(it, o, t->order, kText);
      } else if (auto* sl = dynamic_cast<const eng::Slider*>(comp); sl && !slider) {
        slider = true;
        float span = sl->maxValue - sl->minValue;
        float f = span > 0 ? (sl->value() - sl->minValue) / span : 0;
        box(o, m, sl->trackPicture, sl->size, eng::Color::white(), sl->order, kTrack, disabled, 1,
            false, eng::Color::hex(0xDFE4EA));
        box(o, m, sl->fillPicture, sl->size, eng::Color::white(), sl->order, kFillBar, disabled, f,
            false, eng::Color::hex(0x10AC84));
      } else if (auto* fi = dynamic_cast<const eng::FillImage*>(comp); fi && !fill) {
        fill = true;
        box(o, m, fi->picture, fi->size, fi->color, fi->order, kFillImage, disabled,
            fi->fillAmount(), false, eng::Color::white());
      } else if (auto* pb = dynamic_cast<const eng::ParticleBurst*>(comp); pb && !burst) {
        burst = true;
        for (const auto& p : pb->particles()) {
          if (p.color.a <= 0) continue;
          DrawItem it;
          it.kind = p.star ? DrawItem::Kind::Star : DrawItem::Kind::Solid;
          it.color = p.color;
          // Particles fly in the world, whatever the burst's parent does.
          it.xform = toPixels * Affine::trs(p.position, p.rotation, {p.size, p.size, 1});
          add(it, o, pb->order, kParticles);
        }
      }
    }
    for (const GameObject* ch : o.children()) visit(*ch, m, disabled);
  }
};

}  // namespace

eng::Affine worldToPixels(const eng::Camera& cam) {
  float s = cam.pixelsPerUnit();
  float cx = cam.vx + cam.vw / 2;
  float cy = cam.screenHeight() - (cam.vy + cam.vh / 2);
  return {s, 0, 0, -s, cx, cy};
}

void buildDrawList(const eng::Engine& engine, DrawList& out) {
  const eng::Camera& cam = engine.camera();
  out.items.clear();
  out.bars.clear();
  out.screenW = cam.screenWidth();
  out.screenH = cam.screenHeight();
  out.pixelsPerUnit = cam.pixelsPerUnit();
  out.viewport = {cam.vx, cam.screenHeight() - cam.vy - cam.vh, cam.vw, cam.vh};
  const PixelRect& v = out.viewport;
  if (v.x > 0.5f) {
    out.bars.push_back({0, 0, v.x, out.screenH});
    out.bars.push_back({v.x + v.w, 0, out.screenW - v.x - v.w, out.screenH});
  }
  if (v.y > 0.5f) {
    out.bars.push_back({0, 0, out.screenW, v.y});
    out.bars.push_back({0, v.y + v.h, out.screenW, out.screenH - v.y - v.h});
  }

  Walker w{out, worldToPixels(cam), 0, engine.fonts()};
  const Affine identity;
  if (const eng::Scene* s = engine.scene())
    for (const GameObject* o : s->roots()) w.visit(*o, identity, false);
  for (const GameObject* o : engine.persistentObjects()) w.visit(*o, identity, false);

  std::stable_sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
}

DrawList buildDrawList(const eng::Engine& engine) {
  DrawList out;
  buildDrawList(engine, out);
  return out;
}

void corners(const DrawItem& item, eng::Vec2 out[4]) {
  out[0] = item.xform.apply({-0.5f, 0.5f});
  out[1] = item.xform.apply({0.5f, 0.5f});
  out[2] = item.xform.apply({0.5f, -0.5f});
  out[3] = item.xform.apply({-0.5f, -0.5f});
}

int rasterStep(float pixels) {
  if (pixels <= 64) return 8;
  // An eighth of the power of two below: at most 12.5 % more pixels than asked for.
  int p = 1;
  while (p * 2 <= pixels) p *= 2;
  return p / 8;
}

int rasterSize(float pixels) {
  constexpr int kMax = 4096;
  if (!(pixels > 0)) return 8;
  if (pixels >= kMax) return kMax;
  int step = rasterStep(pixels);
  int n = static_cast<int>(std::ceil(pixels / static_cast<float>(step) - 1e-4f)) * step;
  return std::min(std::max(n, step), kMax);
}

}  // namespace render

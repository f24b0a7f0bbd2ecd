#include "engine/text_fit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/font_metrics.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace eng {

namespace {
// The front ends' own text renderers round a little differently: keep a sliver of room.
constexpr float kRoom = 0.97f;
constexpr float kStep = 0.97f;
constexpr float kMargin = 0.1f;  // kept clear between a text and the edge of its room

struct Layout {
  std::vector<std::string> lines;
  float width = 0;  // of the widest line, at line height 1
};

Layout lay(const FontMetrics& font, const std::string& text, bool bold, float wrapAt) {
  Layout out;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && wrapAt > 0 && font.width(longer, bold) > wrapAt) {
        out.lines.push_back(line);
        line = word;
      } else {
        line = std::move(longer);
      }
    }
    out.lines.push_back(line);
  }
  for (const auto& l : out.lines) out.width = std::max(out.width, font.width(l, bold));
  return out;
}
}  // namespace

FittedText fitText(const FontMetrics& font, const std::string& text, bool bold, float fontSize,
                   float minFontSize, TextBox box) {
  FittedText fit;
  if (!(fontSize > 0)) return fit;
  minFontSize = std::clamp(minFontSize, fontSize * 0.25f, fontSize);
  for (float size = fontSize;; size *= kStep) {
    const bool last = size * kStep < minFontSize;
    if (last) size = minFontSize;
    const float room = box.width * kRoom / size;  // the box's width in lines of this size
    Layout l = lay(font, text, bold, box.wrap && box.width > 0 ? room : 0);
    fit.fontSize = size;
    fit.width = l.width * size;
    fit.height = static_cast<float>(l.lines.size()) * size;
    fit.text.clear();
    for (size_t i = 0; i < l.lines.size(); ++i) fit.text += (i ? "\n" : "") + l.lines[i];
    fit.fits = (box.width <= 0 || l.width <= room) && (box.height <= 0 || fit.height <= box.height);
    if (fit.fits || last) return fit;
  }
}

Vec2 TextLabel::room() const {
  if (box.x > 0) return box;
  if (maxWidth > 0) return {maxWidth, box.y};
  // Half the width of what the label sits on, and where the label is across it.
  const GameObject& o = gameObject();
  float half = 0, at = 0;
  const SpriteRenderer* under = o.parent() ? o.parent()->GetComponent<SpriteRenderer>() : nullptr;
  if (under) {
    half = under->size.x / 2 - kMargin;
    at = o.localPosition().x;
  } else {
    half = o.engine().camera().halfWidth() - kMargin;
    at = o.position().x;
  }
  float width = align == Align::Left    ? half - at
                : align == Align::Right ? half + at
                                        : 2 * (half - std::fabs(at));
  return {std::max(width, 0.01f), box.y};
}

const FittedText& TextLabel::fitted(const FontMetrics& font) const {
  const Vec2 r = room();
  std::string key = text;
  for (float v : {fontSize, r.x, r.y, maxWidth, minFontSize, bold ? 1.0f : 0.0f}) {
    key += '\x1f';
    key += std::to_string(v);
  }
  if (key != fitKey_) {
    fitKey_ = std::move(key);
    fit_ = fitText(font, text, bold, fontSize, minFontSize > 0 ? minFontSize : fontSize * kFloor,
                   {.width = r.x, .height = r.y, .wrap = maxWidth > 0});
  }
  return fit_;
}

}  // namespace eng

#pragma once
#include <string>

#include "engine/catalog.h"
#include "engine/component.h"
#include "engine/text_fit.h"

namespace eng {

// A picture (an SVG file under assets/sprites) drawn centred on its object at `size` world
// units (before the object's scale), tinted by `color`.
class SpriteRenderer : public Copyable<SpriteRenderer> {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(std::string picture, Vec2 size, int order = 0)
      : picture(std::move(picture)), size(size), order(order) {}
  std::string picture;  // file name in assets/sprites; empty draws nothing
  Vec2 size{1, 1};
  Color color = Color::white();
  int order = 0;
  bool flipX = false;
};

// A line (or wrapped lines) of text in the game's font; fontSize is the line height in world units.
class TextLabel : public Copyable<TextLabel> {
 public:
  enum class Align { Left, Center, Right };
  TextLabel() = default;
  TextLabel(std::string text, float fontSize, Color color = Color::hex(0x1D2B53), int order = 0)
      : text(std::move(text)), fontSize(fontSize), color(color), order(order) {}
  std::string text;
  float fontSize = 0.4f;
  Color color = Color::hex(0x1D2B53);
  int order = 0;
  Align align = Align::Center;
  float maxWidth = 0;  // wrap width in world units; 0 keeps one line
  bool bold = false;

  // The catalog message the text comes from (empty for digits and codes, which no language
  // changes), and its placeholder values.
  std::string messageId;
  TextArgs messageArgs;
  // Shows one message of the catalog in the current language.
  void setMessage(const std::string& id, TextArgs args = {});

  // The room the text has, in the object's units: box.x wide (else maxWidth wide), box.y high
  // (0: any height). A text too big for it wraps (where maxWidth lets it) and shrinks, down
  // to minFontSize (0: kFloor of fontSize). A label given neither width has the room of the
  // picture it sits on, else of the screen, from its place to the edge its alignment faces.
  Vec2 box{0, 0};
  float minFontSize = 0;
  static constexpr float kFloor = 0.7f;
  Vec2 room() const;
  // The text as it is drawn in its room (kept until the text or its room changes).
  const FittedText& fitted(const FontMetrics& font) const;

 private:
  mutable FittedText fit_;
  mutable std::string fitKey_;
};

}  // namespace eng

#pragma once
// Fitting a text into its box: the words wrap where the box allows, and the text shrinks, a
// few per cent at a time, until it fits or reaches its floor. What every front end draws.
#include <string>

namespace eng {

class FontMetrics;

struct FittedText {
  float fontSize = 0;  // the line height it is drawn at
  std::string text;    // its lines, joined by newlines
  float width = 0, height = 0;
  bool fits = true;
};

struct TextBox {
  float width = 0;   // 0: any width
  float height = 0;  // 0: any height
  bool wrap = false;
};

FittedText fitText(const FontMetrics& font, const std::string& text, bool bold, float fontSize,
                   float minFontSize, TextBox box);

}  // namespace eng

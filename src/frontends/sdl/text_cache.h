#pragma once
// Text labels rendered with the game's font (Andika) through SDL_ttf, one texture per
// text, pixel size, weight, wrap width and alignment. Labels are rendered white and tinted
// when drawn, so a colour animation never renders the text again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/sprite.h"

namespace eng {
class Log;
}

namespace mmsdl {

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir, eng::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (no font, or blank text)
    int w = 0, h = 0;
    float lineHeight = 0;  // pixels of one line in the texture
  };
  // `linePixels` is the wanted height of one line; wrapPixels 0 breaks only at newlines. An
  // `exact` text is rendered at the nearest whole line height and drawn pixel for pixel; the
  // others at a small step up, smoothed when scaled (a label that grows or shrinks).
  const Rendered& get(const std::string& text, float linePixels, bool bold, float wrapPixels,
                      eng::TextLabel::Align align, bool exact = false);
  void endFrame();
  void clear();
  bool hasFont() const { return !regular_.empty(); }

  // The line height that is rendered for a wanted one: a small step up, so a pulsing label
  // re-renders rarely.
  static int quantiseLine(float linePixels);

 private:
  struct Entry {
    Rendered r;
    unsigned long long lastUsed = 0;
  };
  TTF_Font* font(int linePixels, bool bold);

  SDL_Renderer* renderer_;
  eng::Log& log_;
  std::filesystem::path regular_, bold_;
  float pointsPerLinePixel_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  unsigned long long frame_ = 0;
  bool warned_ = false;
};

}  // namespace mmsdl

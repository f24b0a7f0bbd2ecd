#include "frontends/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/asset_file.h"
#include "engine/log.h"

namespace mmsdl {

namespace fs = std::filesystem;

namespace {
constexpr unsigned long long kIdleFrames = 600;
constexpr int kMeasurePoints = 64;

const fs::path kSystemFonts = "/usr/share/fonts/truetype/andika";

// The Andika face of this weight in one folder (any upright face that is not bold will do for
// the regular one).
fs::path fontIn(const fs::path& dir, bool bold) {
  std::error_code ec;
  const char* want = bold ? "Bold" : "Regular";
  if (!fs::is_directory(dir, ec)) return {};
  fs::path any;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    auto name = e.path().filename().string();
    if (e.path().extension() != ".ttf") continue;
    if (name.find("Italic") != std::string::npos) continue;
    if (name.find(want) != std::string::npos) return e.path();
    if (any.empty() && !bold && name.find("Bold") == std::string::npos) any = e.path();
  }
  return any;
}

// The shipped font, or the system's copy of the same font when assets/fonts lacks it (said
// once in the log, naming the file that is missing).
fs::path findFont(const fs::path& dir, bool bold, eng::Log& log) {
  fs::path shipped = fontIn(dir, bold);
  if (!shipped.empty()) {
    std::string problem = eng::checkAsset(shipped, eng::AssetKind::font);
    if (problem.empty()) return shipped;
    log.error("Font '" + shipped.filename().string() + "' couldn't be loaded: " + problem);
  }
  fs::path missing = dir / (bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf");
  fs::path system = fontIn(kSystemFonts, bold);
  if (!system.empty() && eng::checkAsset(system, eng::AssetKind::font).empty()) {
    if (shipped.empty())
      log.error("Font " + missing.string() + " is missing: using " + system.string());
    return system;
  }
  return {};
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, fs::path fontsDir, eng::Log& log)
    : renderer_(renderer), log_(log) {
  if (!TTF_WasInit()) TTF_Init();
  regular_ = findFont(fontsDir, false, log_);
  if (regular_.empty()) {
    log_.error("Font couldn't be loaded: no Andika font in " + fontsDir.string() + " nor in " +
               kSystemFonts.string());
    return;
  }
  bold_ = findFont(fontsDir, true, log_);
  if (bold_.empty()) {
    bold_ = regular_;
    log_.error("Font " + (fontsDir / "Andika-Bold.ttf").string() + " is missing: using " +
               regular_.string() + " for bold text");
  }
  if (TTF_Font* f = TTF_OpenFont(regular_.string().c_str(), kMeasurePoints)) {
    int skip = TTF_FontLineSkip(f);
    pointsPerLinePixel_ = skip > 0 ? static_cast<float>(kMeasurePoints) / skip : 0.8f;
    TTF_CloseFont(f);
  } else {
    log_.error("Font '" + regular_.filename().string() + "' couldn't be loaded: " + TTF_GetError());
    regular_.clear();
  }
}

TextCache::~TextCache() {
  clear();
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

int TextCache::quantiseLine(float px) {
  if (!(px > 1)) return 2;
  int p = 1;
  while (p * 2 <= px) p *= 2;
  int step = p >= 64 ? p / 16 : 2;
  int n = static_cast<int>(std::ceil(px / step - 1e-4f)) * step;
  return n > 2048 ? 2048 : n;
}

TTF_Font* TextCache::font(int linePixels, bool bold) {
  auto key = std::make_pair(linePixels, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  int pt = static_cast<int>(std::lround(linePixels * pointsPerLinePixel_));
  TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).string().c_str(), pt < 1 ? 1 : pt);
  if (!f && !warned_) {
    warned_ = true;
    log_.error(std::string("Font couldn't be opened: ") + TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

const TextCache::Rendered& TextCache::get(const std::string& text, float linePixels, bool bold,
                                          float wrapPixels, eng::TextLabel::Align align,
                                          bool exact) {
  static const Rendered none;
  if (regular_.empty()) return none;
  int line =
      exact ? std::max(2, static_cast<int>(std::lround(linePixels))) : quantiseLine(linePixels);
  // The wrap width scales with the rendered size, so it is kept in rendered pixels.
  int wrap = wrapPixels > 0 ? static_cast<int>(std::lround(wrapPixels * line / linePixels)) : 0;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(line) + (bold ? "b" : "r") + std::to_string(wrap);
  key += static_cast<char>('0' + static_cast<int>(align));
  key += exact ? 'x' : 's';
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.r;
  }
  Entry& e = entries_[key];
  e.lastUsed = frame_;
  TTF_Font* f = font(line, bold);
  if (!f) return e.r;
  TTF_SetFontWrappedAlign(f, align == eng::TextLabel::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == eng::TextLabel::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                  static_cast<Uint32>(wrap));
  if (!s) return e.r;
  e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  e.r.w = s->w;
  e.r.h = s->h;
  e.r.lineHeight = static_cast<float>(TTF_FontLineSkip(f));
  SDL_FreeSurface(s);
  if (e.r.texture) {
    SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.r.texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return e.r;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % kIdleFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::clear() {
  for (auto& [k, e] : entries_)
    if (e.r.texture) SDL_DestroyTexture(e.r.texture);
  entries_.clear();
}

}  // namespace mmsdl

/*
 * Measures text by summing glyph advances and kerning from TrueType files through stb_truetype.
 * Loading reads each weight whole into memory, checks it and stores one scale factor that turns
 * font units into line heights. Measuring then decodes UTF-8 one code point at a time and needs no
 * further file access.
 */
#include "engine/font_metrics.h"

#include <fstream>
#include <vector>

#include "engine/asset_file.h"
#include "engine/log.h"

// stb_truetype (Debian's libstb-dev), compiled here with internal linkage.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {

namespace fs = std::filesystem;

struct FontMetrics::Face {
  // stb_truetype keeps a pointer into these bytes inside info, so they must live as long as info
  // and must not be resized after stbtt_InitFont.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float perUnit = 0;  // font units to line heights
};

namespace {
const fs::path kSystemFonts = "/usr/share/fonts/truetype/andika";
constexpr std::uintmax_t kMaxFontBytes = 16u << 20;

// One code point of UTF-8 from `s` at `i`; a broken byte counts as one unknown character.
char32_t next(std::string_view s, size_t& i) {
  // Needs i < s.size(). At least one byte is consumed per call, so a caller looping to the end of
  // the text finishes.
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  // Strips the length marker from the lead byte. For C3 A9, C3 & 1F gives 3, then (3 << 6) | 29
  // gives E9, the code point of é.
  char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
  for (; extra > 0 && i < s.size(); --extra) {
    auto k = static_cast<unsigned char>(s[i]);
    // i stays on the offending byte, so the next call decodes it as the start of its own
    // character.
    if ((k & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (k & 0x3F);
    ++i;
  }
  return c;
}

}  // namespace

std::unique_ptr<FontMetrics::Face> openFace(const fs::path& file) {
  if (!checkAsset(file, AssetKind::font).empty()) return nullptr;  // plain files only
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || size > kMaxFontBytes) return nullptr;
  std::ifstream in(file, std::ios::binary);
  auto face = std::make_unique<FontMetrics::Face>();
  face->data.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(face->data.data()), static_cast<std::streamsize>(size));
  // A file that didn't open or came up short is rejected here, before the parser sees a partly
  // filled buffer.
  if (in.gcount() != static_cast<std::streamsize>(size)) return nullptr;
  const unsigned char* d = face->data.data();
  if (face->data.empty() || !stbtt_InitFont(&face->info, d, stbtt_GetFontOffsetForIndex(d, 0)))
    return nullptr;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  if (ascent - descent + gap <= 0) return nullptr;
  // The descent is normally negative, so subtracting it adds its depth. Ascent 1000, descent -300
  // and gap 0 make a line of 1300 units, and 650 units of text measure 0.5.
  face->perUnit = 1.0f / static_cast<float>(ascent - descent + gap);
  return face;
}

// Defined here because unique_ptr<Face> needs the complete Face type to delete it.
FontMetrics::~FontMetrics() = default;

std::unique_ptr<FontMetrics> FontMetrics::load(const fs::path& fontsDir, Log& log) {
  // The shipped face, else the system's copy; a missing weight measures as the other one.
  auto find = [&](const char* name) {
    auto f = openFace(fontsDir / name);
    return f ? std::move(f) : openFace(kSystemFonts / name);
  };
  std::unique_ptr<FontMetrics> m(new FontMetrics);
  m->regular_ = find("Andika-Regular.ttf");
  m->bold_ = find("Andika-Bold.ttf");
  // The file is read a second time because each pointer owns its own Face.
  if (!m->regular_ && m->bold_) m->regular_ = find("Andika-Bold.ttf");
  if (!m->bold_ && m->regular_) m->bold_ = find("Andika-Regular.ttf");
  if (!m->regular_) {
    log.error("Font metrics couldn't be read from " + fontsDir.string() +
              ": labels are not fitted to their boxes");
    return nullptr;
  }
  return m;
}

float FontMetrics::width(std::string_view text, bool bold) const {
  const Face& f = bold ? *bold_ : *regular_;
  int units = 0, previous = 0;
  for (size_t i = 0; i < text.size();) {
    int glyph = stbtt_FindGlyphIndex(&f.info, static_cast<int>(next(text, i)));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
    // Glyph 0 is the font's missing glyph, so no kerning is applied at the start of the text or
    // after a character the font lacks.
    if (previous) units += stbtt_GetGlyphKernAdvance(&f.info, previous, glyph);
    units += advance;
    previous = glyph;
  }
  return static_cast<float>(units) * f.perUnit;
}

}  // namespace eng

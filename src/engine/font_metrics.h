#pragma once
// Widths of text in the game's font (Andika), read from the font files themselves, so the
// engine can fit a label into its box the same way on every front end, headless included.
#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

class Log;

class FontMetrics {
 public:
  // The regular and bold faces from a fonts folder (else the system's Andika); null, with one
  // log line, when neither can be read.
  static std::unique_ptr<FontMetrics> load(const std::filesystem::path& fontsDir, Log& log);
  ~FontMetrics();

  // The width of one line of UTF-8 text whose line height is 1.
  float width(std::string_view text, bool bold) const;

  struct Face;  // one weight's font file, read

 private:
  FontMetrics() = default;
  std::unique_ptr<Face> regular_, bold_;
};

}  // namespace eng

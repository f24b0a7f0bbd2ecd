#pragma once
// What the tests that run the real program read and damage: its log, and a copy of its assets.
#include <filesystem>
#include <sstream>
#include <string>

namespace reliability {

// How many lines of `text` mention `what`: a fault is said once, not once a frame.
inline int linesWith(const std::string& text, const std::string& what) {
  std::istringstream in(text);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l.find(what) != std::string::npos;
  return n;
}

// A copy of the game's assets under `into`, for a test to damage.
inline std::filesystem::path copyAssets(const std::filesystem::path& into) {
  std::filesystem::path dir = into / "assets";
  std::filesystem::copy(MM_SOURCE_ASSETS, dir, std::filesystem::copy_options::recursive);
  return dir;
}

}  // namespace reliability

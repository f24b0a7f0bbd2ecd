#pragma once
// Reading one of the game's asset files: only a plain file (never a FIFO, a device or a
// folder, wherever a link points) and never more than its kind may hold, so that a damaged
// or hostile assets folder costs one log line, not the machine.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// Each kind has its own cap, well above the largest file of that kind the game ships; a new
// kind is one more entry here and one more row in the table in asset_file.cpp.
enum class AssetKind { picture, sound, font, config };

// The most bytes a file of this kind may hold, and the kind's name as the log says it.
std::uintmax_t assetCap(AssetKind kind);
const char* assetKindName(AssetKind kind);

struct AssetRead {
  bool ok = false;
  std::string bytes;    // the whole file when ok
  std::string problem;  // otherwise why not, to follow the file's name in a log line
};

// The whole file, if it is a plain file within its kind's cap.
AssetRead readAsset(const std::filesystem::path& file, AssetKind kind);
// The same checks without reading, for files a library opens by name (fonts): empty when the
// file may be used, otherwise why not.
std::string checkAsset(const std::filesystem::path& file, AssetKind kind);

}  // namespace eng

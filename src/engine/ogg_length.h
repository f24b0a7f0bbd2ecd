#pragma once
// How long an OGG Vorbis clip plays, read from its last page, so the game can time a clip
// where no front end tells it (headless) exactly as where one does.
#include <filesystem>
#include <optional>

namespace eng {

// Seconds of audio in the file; nothing when it is missing or not an OGG Vorbis stream.
std::optional<double> oggSeconds(const std::filesystem::path& file);

}  // namespace eng

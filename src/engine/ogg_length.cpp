#include "engine/ogg_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset_file.h"

namespace eng {

namespace {
// An OGG page ends well within this many bytes; the last one is all we need.
constexpr std::streamoff kTail = 64 * 1024;

uint64_t readLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
}  // namespace

std::optional<double> oggSeconds(const std::filesystem::path& file) {
  if (!checkAsset(file, AssetKind::sound).empty()) return std::nullopt;  // plain files only
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The sample rate sits in the Vorbis identification header of the first page.
  std::vector<unsigned char> head(64);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (in.gcount() < 58 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
  const unsigned char* id = head.data() + 27 + head[26];  // after the segment table
  if (id + 16 > head.data() + head.size() || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
    return std::nullopt;
  const uint64_t rate = readLe(id + 12, 4);
  if (rate == 0) return std::nullopt;

  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff from = size > kTail ? size - kTail : 0;
  std::vector<unsigned char> tail(static_cast<size_t>(size - from));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
    if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
      const uint64_t granule = readLe(tail.data() + i + 6, 8);
      return static_cast<double>(granule) / static_cast<double>(rate);
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace eng

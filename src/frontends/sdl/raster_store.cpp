#include "frontends/sdl/raster_store.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace mmsdl {

namespace fs = std::filesystem;

namespace {

// Bump when the rasteriser or the greying changes what a picture looks like.
constexpr char kMagic[8] = {'M', 'M', 'R', 'A', 'S', 'T', '0', '1'};
constexpr uintmax_t kMostBytes = 96u << 20;  // the folder is trimmed to this at start-up
constexpr int kLargestSide = 8192;

struct Header {
  char magic[8];
  uint32_t w, h, format, reserved;
  uint64_t packedBytes;
};

uint64_t fnv(const std::string& text, uint64_t h = 14695981039346656037ull) {
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

RasterStore::RasterStore(fs::path folder) : dir_(std::move(folder)) {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (!fs::is_directory(dir_, ec)) {
    dir_.clear();  // nowhere to keep them: every run rasterises, as without a store
    return;
  }
  trim();
}

fs::path RasterStore::userFolder() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    base = fs::path(home) / ".cache";
  else
    return {};
  return base / "money-machines" / "pictures";
}

fs::path RasterStore::entryFor(const std::string& svg, int w, int h, bool disabled) const {
  std::string look = std::to_string(w) + "x" + std::to_string(h) + (disabled ? "g" : "c");
  uint64_t key = fnv(look, fnv(svg));
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
  return dir_ / name;
}

SDL_Surface* RasterStore::load(const std::string& svg, int w, int h, bool disabled) const {
  if (!enabled() || w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return nullptr;
  fs::path file = entryFor(svg, w, h, disabled);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return nullptr;
  const uLong raw = static_cast<uLong>(w) * static_cast<uLong>(h) * 4;
  auto size = fs::file_size(file, ec);
  if (ec || size < sizeof(Header) || size > sizeof(Header) + compressBound(raw)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  Header head{};
  in.read(reinterpret_cast<char*>(&head), sizeof head);
  if (!in || std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 ||
      head.w != static_cast<uint32_t>(w) || head.h != static_cast<uint32_t>(h) ||
      head.packedBytes != size - sizeof(Header) ||
      (head.format != SDL_PIXELFORMAT_ARGB8888 && head.format != SDL_PIXELFORMAT_ABGR8888))
    return nullptr;
  std::vector<Bytef> packed(head.packedBytes);
  in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  if (!in) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format);
  if (!s) return nullptr;
  // zlib checks the unpacked bytes against the sum it stored: a damaged entry fails here.
  uLongf out = raw;
  bool whole = s->pitch == w * 4 &&
               uncompress(static_cast<Bytef*>(s->pixels), &out, packed.data(),
                          static_cast<uLong>(packed.size())) == Z_OK &&
               out == raw;
  if (!whole) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void RasterStore::save(const std::string& svg, int w, int h, bool disabled, SDL_Surface* s) const {
  if (!enabled() || !s || s->w != w || s->h != h || s->pitch != w * 4) return;
  const uLong raw = static_cast<uLong>(w) * static_cast<uLong>(h) * 4;
  std::vector<Bytef> packed(compressBound(raw));
  uLongf packedBytes = static_cast<uLongf>(packed.size());
  // The fastest level: flat-coloured art packs well at any level, and unpacking is what the
  // next run waits for.
  if (compress2(packed.data(), &packedBytes, static_cast<const Bytef*>(s->pixels), raw, 1) != Z_OK)
    return;
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.w = static_cast<uint32_t>(w);
  head.h = static_cast<uint32_t>(h);
  head.format = s->format->format;
  head.packedBytes = packedBytes;
  fs::path file = entryFor(svg, w, h, disabled);
  // Written aside and renamed over, so a reader (another run) never sees half an entry.
  static std::atomic<unsigned> serial{0};
  fs::path part = file;
  part += ".part" + std::to_string(SDL_GetTicks()) + "_" + std::to_string(serial++);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packedBytes));
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(part, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) fs::remove(part, ec);
}

void RasterStore::trim() const {
  struct Entry {
    fs::path path;
    fs::file_time_type when;
    uintmax_t bytes;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    Entry e{it->path(), it->last_write_time(ec), it->file_size(ec)};
    if (ec) continue;
    total += e.bytes;
    entries.push_back(std::move(e));
  }
  if (total <= kMostBytes) return;
  // The oldest go first, down to three quarters, so trimming is not needed again at once.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.when < b.when; });
  for (const Entry& e : entries) {
    if (total <= kMostBytes / 4 * 3) break;
    if (fs::remove(e.path, ec)) total -= e.bytes;
  }
}

}  // namespace mmsdl

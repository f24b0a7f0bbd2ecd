/*
 * Checks an asset file's type and size against a table of kinds, and reads it whole if it passes.
 * Reading opens the file first and examines the open descriptor, then counts bytes again as they
 * arrive; the check without reading looks the file up by path. Both word their refusals through
 * the same helpers, so a caller sees the same reasons from either.
 */
#include "engine/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

struct KindInfo {
  AssetKind kind;
  const char* name;
  std::uintmax_t cap;
};

// The largest shipped files: a picture of 5 KB, a sound of 115 KB (the music), a font of
// 665 KB, a config of under 1 KB.
constexpr KindInfo kKinds[] = {
    {AssetKind::picture, "picture", 2u << 20},
    {AssetKind::sound, "sound", 16u << 20},
    {AssetKind::font, "font", 16u << 20},
    {AssetKind::config, "settings file", 256u << 10},
};

const KindInfo& info(AssetKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k;
  // A kind without a row of its own gets the name and cap of the picture row.
  return kKinds[0];
}

std::string tooLarge(std::uintmax_t size, AssetKind kind) {
  return "it is too large for a " + std::string(assetKindName(kind)) + " (" + std::to_string(size) +
         " bytes, at most " + std::to_string(assetCap(kind)) + ")";
}

std::string notPlain(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  return "it is not a plain file";
}

}  // namespace

std::uintmax_t assetCap(AssetKind kind) { return info(kind).cap; }
const char* assetKindName(AssetKind kind) { return info(kind).name; }

AssetRead readAsset(const std::filesystem::path& file, AssetKind kind) {
  AssetRead r;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.problem = errno == ENOENT ? "no such file" : std::strerror(errno);
    return r;
  }
  struct stat st {};
  // Asking the descriptor rather than the path ties the answer to the very file that is read
  // below, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    r.problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.problem = notPlain(st);
  } else if (static_cast<std::uintmax_t>(st.st_size) > assetCap(kind)) {
    r.problem = tooLarge(static_cast<std::uintmax_t>(st.st_size), kind);
  } else {
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.problem = std::strerror(errno);
        break;
      }
      // Only reaching the end of the file counts as success.
      if (n == 0) {
        r.ok = true;
        break;
      }
      r.bytes.append(buf, static_cast<size_t>(n));
      if (r.bytes.size() > assetCap(kind)) {  // it grew while we read
        r.problem = tooLarge(r.bytes.size(), kind);
        break;
      }
    }
  }
  ::close(fd);
  // After a failure midway the part already read is dropped, so bytes is never a truncated file.
  if (!r.ok) r.bytes.clear();
  return r;
}

std::string checkAsset(const std::filesystem::path& file, AssetKind kind) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT ? "no such file" : std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return notPlain(st);
  if (static_cast<std::uintmax_t>(st.st_size) > assetCap(kind))
    return tooLarge(static_cast<std::uintmax_t>(st.st_size), kind);
  return "";
}

}  // namespace eng

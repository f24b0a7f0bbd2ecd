#include "frontends/headless/assets_folder.h"

#include <cstdlib>
#include <fstream>

namespace mm {

namespace fs = std::filesystem;

namespace {

bool holdsAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "sprites", ec);
}

// Test programs and tools sit one or two folders below the build folder's top.
fs::path buildTreeAssets(const fs::path& programDir, std::vector<fs::path>& looked) {
  fs::path dir = programDir;
  for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    const fs::path marker = dir / kBuildTreeAssetsFile;
    std::ifstream in(marker);
    if (!in) continue;
    std::string line;
    std::getline(in, line);
    looked.push_back(line + " (named by " + marker.string() + ")");
    if (holdsAssets(line)) return line;
    return {};
  }
  return {};
}

}  // namespace

std::string AssetsSearch::complaint() const {
  std::string out = "money-machines: no game assets found; looked in:";
  for (auto& p : looked) out += "\n  " + p.string();
  out += "\nInstall the game, or name the folder with --assets DIR or MM_ASSETS=DIR.";
  return out;
}

AssetsSearch namedAssets(const fs::path& dir, const std::string& how) {
  AssetsSearch s;
  s.looked.push_back(dir.string() + " (named by " + how + ")");
  if (holdsAssets(dir)) s.found = dir;
  return s;
}

AssetsSearch searchAssets(fs::path programDir) {
  AssetsSearch s;
  if (const char* env = std::getenv("MM_ASSETS"); env && *env) return namedAssets(env, "MM_ASSETS");
  std::error_code ec;
  if (programDir.empty()) programDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (programDir.empty()) programDir = fs::current_path(ec);
  for (const fs::path& p :
       {programDir / "assets", programDir.parent_path() / "share" / "money-machines" / "assets"}) {
    s.looked.push_back(p);
    if (holdsAssets(p)) {
      s.found = fs::weakly_canonical(p, ec);
      return s;
    }
  }
  s.found = buildTreeAssets(programDir, s.looked);
  return s;
}

}  // namespace mm

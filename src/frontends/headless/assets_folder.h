#pragma once
// Where the game's pictures, sounds, fonts and settings are, found as an installed Linux game
// finds its data: beside the program, never at a path compiled into it.
#include <filesystem>
#include <string>
#include <vector>

namespace mm {

// Written by the build next to its programs and never installed: a run from the build folder
// reads the checkout's assets through it.
inline constexpr const char* kBuildTreeAssetsFile = "money-machines-build-assets.txt";

struct AssetsSearch {
  std::filesystem::path found;                // empty when no folder holds the assets
  std::vector<std::filesystem::path> looked;  // every place tried, in order
  // "money-machines: no game assets found; looked in ..." for the error a player sees.
  std::string complaint() const;
};

// MM_ASSETS when set; else `assets` beside the program, `../share/money-machines/assets` from
// the program's folder (the installed layout), then the build tree's file. An empty
// programDir means the running program's own folder.
AssetsSearch searchAssets(std::filesystem::path programDir = {});

// The folder a player named (`how`: "--assets" or "MM_ASSETS"), found only when it holds the
// assets: a mistyped name stops the game as no assets at all do, rather than play on
// without a picture.
AssetsSearch namedAssets(const std::filesystem::path& dir, const std::string& how);

}  // namespace mm

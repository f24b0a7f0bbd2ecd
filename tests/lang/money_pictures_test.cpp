// Every coin and note of every currency has its picture, drawn from the piece's data as it is
// now (tools/make_money_pictures.py writes that data in each picture's first line), with no
// words or numbers baked in and only what the game's rasteriser draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frontends/headless/game_driver.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// 24.25 -> "24.25", 127.0 -> "127", as the tool writes them.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

TEST(MoneyPictures, EachPieceHasItsOwnPictureDrawnFromItsDataAsItIsNow) {
  const fs::path assets = mm::findAssets();
  int pieces = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(assets / "money", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    auto currency = nlohmann::json::parse(in);
    const std::string code = currency["code"];
    for (const auto& piece : currency["pieces"]) {
      ++pieces;
      const std::string kind = piece["kind"];
      const auto file = assets / "sprites" / "money" / code /
                        (kind + "_" + std::to_string(piece["value"].get<long long>()) + ".svg");
      std::string svg = testing_support::slurp(file);
      ASSERT_FALSE(svg.empty()) << file << " is missing: run tools/make_money_pictures.py";
      std::string colour = piece["colour"];
      for (auto& c : colour) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string size = piece["size"].is_array()
                             ? number(piece["size"][0]) + "x" + number(piece["size"][1])
                             : number(piece["size"]);
      const std::string source = "<!-- " + kind + " " +
                                 std::to_string(piece["value"].get<long long>()) + " " + colour +
                                 " " + size + " -->";
      EXPECT_EQ(svg.substr(0, svg.find('\n')), source)
          << file << " was drawn from other data: run tools/make_money_pictures.py";
      for (const char* banned : {"<text", "<image", "<use", "<pattern", "<filter", "<mask",
                                 "<clipPath", "<style", "rgba(", "currentColor"})
        EXPECT_EQ(svg.find(banned), std::string::npos) << file << " uses " << banned;
      EXPECT_NE(svg.find("id=\"plate\""), std::string::npos) << file << " has no plate";
    }
  }
  if (pieces == 0) GTEST_SKIP() << "no currency files yet";
}

}  // namespace

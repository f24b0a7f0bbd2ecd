// Every instruction, and every name the voice gives the focus, has its clips in every language:
// the words of the message (in parts where it has placeholders) and the ten digits, each a
// short 44.1 kHz OGG.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/catalog.h"
#include "engine/ogg_length.h"
#include "frontends/headless/game_driver.h"

namespace {

namespace fs = std::filesystem;

bool hasWords(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

// The clip names of one message: <id> for the words before the first placeholder, <id>.k for
// those after the k-th.
std::vector<std::string> stems(const std::string& id, const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0, k = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    std::string words = text.substr(pos, open == std::string::npos ? open : open - pos);
    if (hasWords(words)) out.push_back(k == 0 ? id : id + "." + std::to_string(k));
    if (open == std::string::npos) return out;
    pos = text.find("}}", open) + 2;
    ++k;
  }
}

TEST(VoiceClips, EveryInstructionHasItsClipsInEveryLanguage) {
  const fs::path assets = mm::findAssets();
  std::ifstream in(assets / "voice" / "spoken.json");
  auto list = nlohmann::json::parse(in);
  // The names the voice gives the focus are said from clips of their own as well.
  auto ids = list["instructions"];
  ASSERT_GT(ids.size(), 20u);
  for (const auto& id : list.value("names", nlohmann::json::array())) ids.push_back(id);
  for (const auto& code : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    std::map<std::string, std::string> words;
    std::string why;
    ASSERT_TRUE(eng::readCatalog(assets / "lang" / (code + ".json"), words, why)) << why;
    std::vector<std::string> all;
    for (const auto& id : ids) {
      ASSERT_TRUE(words.count(id)) << code << ": the instruction " << id << " is no message";
      for (auto& s : stems(id, words[id])) all.push_back(s);
    }
    for (int d = 0; d <= 9; ++d) all.push_back("digit." + std::to_string(d));
    for (const auto& stem : all) {
      auto file = assets / "voice" / code / (stem + ".ogg");
      auto seconds = eng::oggSeconds(file);
      ASSERT_TRUE(seconds) << file << " is missing or not OGG Vorbis";
      EXPECT_GT(*seconds, 0.2) << file;
      EXPECT_LT(*seconds, 12.0) << file;
    }
  }
}

}  // namespace

// The voice speaks at a young child's pace: every clip of three words or more runs at 1.9 to
// 2.5 words a second, measured from the clips' own lengths and the words they say, so no
// synthesiser is needed here. And no clip's text asks the synthesiser to read digits.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/catalog.h"
#include "engine/ogg_length.h"
#include "frontends/headless/game_driver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kSlowest = 1.9, kFastest = 2.5;
constexpr int kPacedFrom = 3;

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The words before, between and after the placeholders, as tools/make_voice.py cuts them:
// the clip names are <id>, <id>.1, <id>.2 ...; a part with no letter says nothing.
std::vector<std::pair<std::string, std::string>> clipParts(const std::string& id,
                                                           const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t pos = 0, k = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    std::string words = text.substr(pos, open == std::string::npos ? open : open - pos);
    bool hasWord = false;
    for (unsigned char c : words) hasWord |= std::isalnum(c) || c >= 0x80;
    if (hasWord) out.emplace_back(k == 0 ? id : id + "." + std::to_string(k), words);
    if (open == std::string::npos) return out;
    pos = text.find("}}", open) + 2;
    ++k;
  }
}

// The text given to the synthesiser: each number written in digits replaced by its words.
std::string spoken(const std::string& words, const json& numbers, std::string& unknown) {
  std::string out;
  for (size_t i = 0; i < words.size();) {
    if (!std::isdigit(static_cast<unsigned char>(words[i]))) {
      out += words[i++];
      continue;
    }
    size_t j = i;
    while (j < words.size() && std::isdigit(static_cast<unsigned char>(words[j]))) ++j;
    std::string n = words.substr(i, j - i);
    if (numbers.contains(n))
      out += numbers[n].get<std::string>();
    else
      unknown = n;
    i = j;
  }
  return out;
}

// Words split at spaces (also the no-break ones) and hyphens; a compound of the language's
// list counts as the words it joins ("Kontonummer" is two).
int wordCount(const std::string& text, const json& compounds) {
  int n = 0;
  std::string token;
  auto flush = [&] {
    size_t a = 0, b = token.size();
    while (a < b && std::ispunct(static_cast<unsigned char>(token[a]))) ++a;
    while (b > a && std::ispunct(static_cast<unsigned char>(token[b - 1]))) --b;
    std::string bare = token.substr(a, b - a);
    bool word = false;
    for (unsigned char c : bare) word |= std::isalnum(c) || (c >= 0xC3 && c <= 0xC5);
    if (word) n += compounds.contains(bare) ? compounds[bare].get<int>() : 1;
    token.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = text[i];
    if (std::isspace(c) || c == '-') {
      flush();
    } else if (text.compare(i, 2, "\xC2\xA0") == 0) {  // no-break space
      flush();
      i += 1;
    } else if (text.compare(i, 3, "\xE2\x80\xAF") == 0 || text.compare(i, 3, "\xE2\x80\x90") == 0 ||
               text.compare(i, 3, "\xE2\x80\x91") == 0) {  // narrow no-break space, hyphens
      flush();
      i += 2;
    } else {
      token += text[i];
    }
  }
  flush();
  return n;
}

TEST(VoicePace, TheWordCountTheClipsAreMeasuredBy) {
  const json german = {{"Kontonummer", 2}};
  struct Case {
    const char* text;
    int words;
  };
  const Case cases[] = {
      {"Oops! That is not the right amount.", 7},
      {"Oups\u202f! Ce n'est pas le bon montant.", 7},  // "n'est" is one word, "!" none
      {"¡Uy! Esa no es la cantidad correcta.", 7},
      {"Hoppla! Falsche Kontonummer.", 4},
      {"Tape-le et appuie sur Valider", 6},
      {"Try fifty, one hundred ... up to fifty thousand", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(wordCount(c.text, german), c.words) << c.text;
}

TEST(VoicePace, EveryClipSpeaksAtAChildsPaceAndSaysNoDigits) {
  const fs::path assets = mm::findAssets();
  // The instructions and the names the voice gives the focus, said aside.
  const auto lists = readJson(assets / "voice" / "spoken.json");
  auto ids = lists["instructions"];
  for (const auto& id : lists.value("names", json::array())) ids.push_back(id);
  const auto voices = readJson(assets / "voice" / "voices.json")["languages"];
  for (const auto& code : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    ASSERT_TRUE(voices.contains(code)) << code << " has no voice settings in voices.json";
    const auto& settings = voices[code];
    const json compounds = settings.value("compounds", json::object());
    std::map<std::string, std::string> words;
    std::string why;
    ASSERT_TRUE(eng::readCatalog(assets / "lang" / (code + ".json"), words, why)) << why;
    std::vector<std::pair<std::string, std::string>> clips;
    for (const auto& id : ids)
      for (auto& part : clipParts(id, words[id])) clips.push_back(part);
    for (int d = 0; d <= 9; ++d)
      clips.emplace_back("digit." + std::to_string(d), std::to_string(d));
    int paced = 0;
    for (const auto& [stem, text] : clips) {
      std::string unknown;
      std::string said = spoken(text, settings["numbers"], unknown);
      EXPECT_TRUE(unknown.empty()) << code << "/" << stem << " would read " << unknown
                                   << " digit by digit: give it words in voices.json";
      auto seconds = eng::oggSeconds(assets / "voice" / code / (stem + ".ogg"));
      ASSERT_TRUE(seconds) << code << "/" << stem;
      int n = wordCount(said, compounds);
      ASSERT_GT(n, 0) << code << "/" << stem << " says nothing: '" << said << "'";
      if (n < kPacedFrom) continue;
      ++paced;
      double pace = n / *seconds;
      EXPECT_GE(pace, kSlowest) << code << "/" << stem << ": " << n << " words in " << *seconds
                                << " s is too slow to follow: '" << said << "'";
      EXPECT_LE(pace, kFastest) << code << "/" << stem << ": " << n << " words in " << *seconds
                                << " s is too fast for a small child: '" << said << "'";
    }
    EXPECT_GT(paced, 20) << code;
  }
}

}  // namespace

// The words of amounts have their clips: assets/voice/words.json lists every word the number
// rules and the currencies' names say today, as they say it (else the voice tool would make
// stale clips), and every word listed has its clip in its language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ogg_length.h"
#include "engine/spoken_amount.h"
#include "frontends/headless/game_driver.h"

namespace {

TEST(VoiceWords, TheListIsWhatTheRulesSayAndEachWordHasItsClip) {
  const auto assets = mm::findAssets();
  std::string error;
  auto wanted = eng::voiceWords(assets, error);
  ASSERT_TRUE(error.empty()) << error;
  std::ifstream in(assets / "voice" / "words.json");
  auto listed = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(listed.is_object());
  const char* stale =
      ": assets/voice/words.json is stale: run build/default/tools/voice_words/mm-voice-words "
      "assets > assets/voice/words.json, then tools/make_voice.py";
  for (const auto& [lang, words] : wanted) {
    EXPECT_GT(words.size(), 100u) << lang;
    for (const auto& [clip, text] : words) {
      ASSERT_TRUE(listed.contains(lang) && listed[lang].contains(clip) &&
                  listed[lang][clip] == text)
          << lang << " " << clip << " \"" << text << "\"" << stale;
    }
  }
  // Every word listed has its clip (the list may run ahead of the files it is made from).
  for (const auto& [lang, words] : listed.items()) {
    for (const auto& [clip, text] : words.items()) {
      auto file = assets / "voice" / lang / (clip + ".ogg");
      auto seconds = eng::oggSeconds(file);
      ASSERT_TRUE(seconds) << file << " (" << text << ") is missing or not OGG Vorbis";
      EXPECT_GT(*seconds, 0.15) << file;
      EXPECT_LT(*seconds, 4.0) << file;
    }
  }
}

}  // namespace

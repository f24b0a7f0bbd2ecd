// The parents' area by keys with the voice naming the focus, as a grown-up who cannot see the
// screen hears it: the gate, the area and every panel over it, in every language of the game.
// Each control is named in words that say what it sets ("Music, More", not "+"), no two alike
// on one screen, and each name is said at once from clips the game has.
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/focus.h"
#include "engine/game_object.h"
#include "game/media/VoicePlayer.h"
#include "shell_fixture.h"
#include "support/grown_up.h"

namespace {

using nlohmann::json;

// Words a listener can take in: some letter or digit, not only signs ("+", "−").
bool sayable(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (std::isalnum(c)) return true;
    // A letter beyond ASCII; the minus sign (E2 88 92) is no word.
    if (c >= 0xC0 && name.compare(i, 3, "\u2212") != 0) return true;
  }
  return false;
}

class ParentsFocus : public ShellTest {
 protected:
  void SetUp() override {
    std::ifstream in(mm::findAssets() / "voice" / "spoken.json");
    const json spoken = json::parse(in);
    for (const char* list : {"instructions", "names"})
      for (const auto& id : spoken[list]) listed.insert(id.get<std::string>());
    // The word list's words (a currency's name) have their clips too.
    std::ifstream wordsIn(mm::findAssets() / "voice" / "words.json");
    const json wordList = json::parse(wordsIn);
    for (const auto& [lang, words] : wordList.items())
      for (const auto& [id, text] : words.items()) listed.insert(id);
  }

  // Tab once round everything the keys reach, hearing each name as the focus lands on it
  // (where `heard`).
  void walk(const std::string& screen) {
    auto& route = engine().focus();
    const auto reach = route.reachable();
    ASSERT_FALSE(reach.empty()) << screen;
    std::map<std::string, std::string> names;
    for (auto* o : reach) {
      const std::string name = route.nameOf(*o).text;
      EXPECT_TRUE(sayable(name)) << lang() << " " << screen << "/" << o->name() << ": \"" << name
                                 << "\"";
      auto [at, fresh] = names.emplace(name, o->name());
      EXPECT_TRUE(fresh) << lang() << " " << screen << ": " << o->name() << " and " << at->second
                         << " are both \"" << name << "\"";
    }
    for (size_t i = 0; heard && i < reach.size(); ++i) {
      d().key(eng::Key::Tab);
      d().frames(1);
      const eng::GameObject* on = route.focused();
      if (!on) continue;
      const eng::SpokenName name = route.nameOf(*on);
      const auto said = VoicePlayer::instance
                            ? VoicePlayer::instance->asideWords()
                            : std::vector<std::pair<std::string, eng::TextArgs>>{};
      const std::string where = lang() + " " + screen + "/" + on->name() + " (" + name.text + ")";
      EXPECT_FALSE(said.empty()) << where << " is not said";
      for (const auto& [id, args] : said) {
        EXPECT_TRUE(listed.count(id))
            << where << ": " << id << " has no clips in spoken.json or words.json";
        // Words no message holds are said by their digits alone: anything else is silence.
        if (id == "focus.words") {
          EXPECT_TRUE(std::all_of(name.text.begin(), name.text.end(), ::isdigit)) << where;
        }
      }
    }
  }

  // Opens a panel with its button, walks it, closes it with its Close.
  void panel(const std::string& opener, const std::string& close) {
    ASSERT_TRUE(d().tap(opener)) << opener;
    // A panel's title is said as it opens (the voice looks ten times a second), before a key.
    d().wait(0.3);
    walk(opener);
    ASSERT_TRUE(d().tap(close)) << close;
    d().frames(2);
  }

  void everyScreen() {
    walk("area");
    panel("languageButton", "languageCloseButton");
    panel("moneyButton", "moneyCloseButton");
    ASSERT_TRUE(d().tap("childButton"));
    d().frames(2);
    walk("childButton");
    panel("pocketMoneyButton", "pocketMoneyCloseButton");
    ASSERT_TRUE(d().tap("childCloseButton"));
    d().frames(2);
    panel("accessButton", "accessCloseButton");
    panel("privacyButton", "privacyCloseButton");
    panel("resetButton", "resetKeepButton");
  }

  // The gate, then the area and each panel in every language, chosen in the area.
  void everyLanguage() {
    run("ParentsArea");
    engine().settings().SetInt(eng::FocusRoute::kSayFocus, heard ? 1 : 0);
    d().frames(1);
    drain();
    walk("gate");
    ASSERT_TRUE(mm::test::passGate(d()));
    d().frames(2);
    const std::vector<std::string> languages = engine().catalog().languages();
    for (const std::string& code : languages) {
      if (code != lang()) {
        ASSERT_TRUE(d().tap("languageButton"));
        d().frames(2);
        ASSERT_TRUE(d().tap("language_" + code)) << code;
        d().frames(2);
        ASSERT_EQ(lang(), code);
      }
      everyScreen();
    }
  }

  std::string lang() { return engine().catalog().language(); }
  std::set<std::string> listed;
  bool heard = false;
};

TEST_F(ParentsFocus, EveryControlIsNamedInWordsThatSayWhatItSetsInEveryLanguage) {
  everyLanguage();
}

TEST_F(ParentsFocus, EveryNameIsSaidFromClipsWhenAGrownUpHasTheFocusNamed) {
  heard = true;
  everyLanguage();
  // A clip that is missing says so in the log, once for each.
  for (const std::string& line : d().takeLog())
    EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
}

}  // namespace

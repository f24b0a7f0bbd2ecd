// The message catalogs: every language has exactly the messages the code uses, with the same
// placeholders; a missing message or an unknown language falls back to English, once logged.
#include "engine/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "support/files.h"
#include "support/game_options.h"
#include "support/grown_up.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::Catalog;

std::map<std::string, std::string> load(const std::string& code) {
  std::map<std::string, std::string> m;
  std::string why;
  EXPECT_TRUE(eng::readCatalog(mm::findAssets() / "lang" / (code + ".json"), m, why))
      << code << ": " << why;
  return m;
}

// Every quoted string in the game's sources: an id the code uses appears as a literal.
std::set<std::string> quotedInSources() {
  std::set<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(fs::path(MM_SOURCE_DIR) / "src")) {
    auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string s = testing_support::slurp(e.path());
    for (size_t p = s.find('"'); p != std::string::npos; p = s.find('"', p + 1)) {
      size_t q = s.find('"', p + 1);
      if (q == std::string::npos) break;
      out.insert(s.substr(p + 1, q - p - 1));
      p = q;
    }
  }
  return out;
}

TEST(Catalog, EveryLanguageHasExactlyTheMessagesTheCodeUsesWithTheSamePlaceholders) {
  auto en = load("en");
  ASSERT_GT(en.size(), 50u);
  auto quoted = quotedInSources();
  // A plural form ("gate.wait_one") is used where its message ("gate.wait") is.
  auto usedAs = [](std::string id) {
    for (const char* form : {"_zero", "_one", "_two", "_few", "_many", "_other"})
      if (id.size() > std::strlen(form) && id.ends_with(form))
        return id.substr(0, id.size() - std::strlen(form));
    return id;
  };
  // A name the focus gives a picture without words ("focusNames.Scene.object", ".object" or
  // ".picture") is used while that scene, object or picture is.
  auto named = [&](const std::string& id) {
    const std::string prefix = "focusNames.";
    if (!id.starts_with(prefix)) return false;
    for (size_t at = prefix.size(); at < id.size();) {
      size_t dot = std::min(id.find('.', at), id.size());
      const std::string part = id.substr(at, dot - at);
      if (!quoted.count(part) && !quoted.count(part + ".svg")) return false;
      at = dot + 1;
    }
    return true;
  };
  for (const auto& [id, text] : en)
    EXPECT_TRUE(quoted.count(id) || quoted.count(usedAs(id)) || named(id))
        << "no code uses '" << id << "'";
  for (const auto& code : Catalog::languagesIn(mm::findAssets() / "lang")) {
    auto other = load(code);
    for (const auto& [id, text] : en) {
      auto it = other.find(id);
      if (it == other.end()) {
        ADD_FAILURE() << code << ".json lacks '" << id << "'";
        continue;
      }
      auto want = eng::placeholdersOf(text), got = eng::placeholdersOf(it->second);
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want) << code << ": placeholders of '" << id << "'";
      EXPECT_FALSE(it->second.empty()) << code << ": '" << id << "' is empty";
    }
    for (const auto& [id, text] : other)
      EXPECT_TRUE(en.count(id)) << code << ".json has '" << id << "', which the game never uses";
  }
}

TEST(Catalog, AMissingMessageShowsTheEnglishTextAndLogsOneLine) {
  testing_support::TempDir dir;
  testing_support::spit(dir.path() / "en.json",
                        R"({"a": {"hello": "Hello {{name}}", "bye": "Bye"}})");
  testing_support::spit(dir.path() / "fr.json", R"({"a": {"hello": "Bonjour {{name}}"}})");
  eng::Log log;
  Catalog c(dir.path(), log);
  c.setLanguage("fr");
  EXPECT_EQ(c.text("a.hello", {{"name", "Zoé"}}), "Bonjour Zoé");
  EXPECT_EQ(c.text("a.bye"), "Bye");
  EXPECT_EQ(c.text("a.bye"), "Bye");
  EXPECT_EQ(c.text("nowhere"), "nowhere");
  auto lines = log.take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'a.bye'"), std::string::npos);
}

TEST(Catalog, ADamagedCatalogIsReportedAndEnglishFillsIn) {
  testing_support::TempDir dir;
  testing_support::spit(dir.path() / "en.json", R"({"a": "A"})");
  testing_support::spit(dir.path() / "de.json", R"({"a": 3})");
  eng::Log log;
  Catalog c(dir.path(), log);
  c.setLanguage("de");
  EXPECT_EQ(c.text("a"), "A");
  auto lines = log.take();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_NE(lines[0].find("de.json"), std::string::npos);
}

TEST(Catalog, TheLanguageFollowsCommandLineThenStoredThenSystemThenEnglish) {
  struct Case {
    std::string commandLine, stored;
    std::vector<std::string> locales;
    std::string want;
    size_t logLines;
  };
  const std::vector<std::string> shipped{"en", "de", "es", "fr", "it", "pt"};
  const Case cases[] = {
      {"", "", {}, "en", 0},
      {"", "", {"pt-BR", "en-US"}, "pt", 0},
      {"", "", {"de_DE.UTF-8"}, "de", 0},
      {"", "", {"nl-NL", "it-IT"}, "it", 0},  // the first one the game speaks
      {"", "", {"C"}, "en", 0},
      {"", "fr", {"de-DE"}, "fr", 0},
      {"es", "fr", {"de-DE"}, "es", 0},
      {"xx", "fr", {"de-DE"}, "en", 1},  // an unknown --lang: English, one line
      {"", "klingon", {"de-DE"}, "en", 1},
  };
  for (const auto& c : cases) {
    eng::Log log;
    EXPECT_EQ(eng::chooseLanguage(c.commandLine, c.stored, c.locales, shipped, log), c.want)
        << c.commandLine << "/" << c.stored;
    EXPECT_EQ(log.take().size(), c.logLines) << c.commandLine << "/" << c.stored;
  }
}

TEST(Catalog, TheGameShowsTheChosenLanguageAndStoresAChoice) {
  testing_support::TempDir dir;
  {
    auto o = mm::test::options();
    o.dataDir = dir.path();
    o.scene = "Selection";
    o.language = "de";
    mm::GameDriver game(o);
    EXPECT_EQ(game.engine().catalog().language(), "de");
    EXPECT_EQ(game.find("title")->GetComponent<eng::TextLabel>()->text,
              *game.engine().catalog().find("de", "selection.title"));
    EXPECT_FALSE(game.engine().settings().HasKey("lang"));  // --lang is for this run only
    game.engine().setLanguage("it");
  }
  mm::GameDriver again(
      {.dataDir = dir.path(), .scene = "Selection", .preferredLocales = {"fr-FR"}});
  EXPECT_EQ(again.engine().catalog().language(), "it");
}

// A language chosen while the game runs reaches every label showing a message at once, with
// its values: this screen's, a hidden one, one kept across loads and a copy; digits stay.
TEST(Catalog, AChosenLanguageReachesEveryLiveLabelAtOnce) {
  auto o = mm::test::options();
  o.scene = "Selection";
  o.language = "en";
  mm::GameDriver game(o);
  auto& e = game.engine();
  auto* title = game.find("title")->GetComponent<eng::TextLabel>();
  auto labelled = [&](const char* name) {
    return e.create(name)->AddComponent<eng::TextLabel>("", 0.4f);
  };
  auto* hidden = labelled("hidden");
  hidden->setMessage("parents.resetAsk", {{"pin", "1234"}});
  hidden->gameObject().SetActive(false);
  auto* kept = labelled("kept");
  e.DontDestroyOnLoad(&kept->gameObject());
  kept->setMessage("parents.on");
  auto* copy = e.Instantiate(&kept->gameObject())->GetComponent<eng::TextLabel>();
  auto* digits = labelled("digits");
  digits->text = "42";
  game.frames(1);

  e.setLanguage("de");
  const auto& c = e.catalog();
  EXPECT_EQ(title->text, *c.find("de", "selection.title"));
  EXPECT_EQ(hidden->text, c.text("parents.resetAsk", {{"pin", "1234"}}));
  EXPECT_NE(hidden->text.find("1234"), std::string::npos);
  EXPECT_EQ(kept->text, *c.find("de", "parents.on"));
  EXPECT_EQ(copy->text, kept->text);
  EXPECT_EQ(digits->text, "42");
  EXPECT_NE(kept->text, *c.find("en", "parents.on"));
}

}  // namespace

namespace {

// Each language's own typography: French puts a narrow no-break space (U+202F) before ! ? : ;
// so no line starts with a lone "!"; the others put no space there at all; Spanish opens every
// question and exclamation with ¿ and ¡.
TEST(Catalog, EachLanguageKeepsItsOwnTypography) {
  const std::string narrow = "\xE2\x80\xAF";
  auto count = [](const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
    return n;
  };
  for (const auto& code : Catalog::languagesIn(mm::findAssets() / "lang")) {
    for (const auto& [id, text] : load(code)) {
      for (size_t i = 0; i < text.size(); ++i) {
        if (std::string_view("!?:;").find(text[i]) == std::string_view::npos) continue;
        bool afterNarrow = i >= 3 && text.compare(i - 3, 3, narrow) == 0;
        bool afterSpace = i >= 1 && (text[i - 1] == ' ' || afterNarrow ||
                                     (i >= 2 && text.compare(i - 2, 2, "\xC2\xA0") == 0));
        if (code == "fr")
          EXPECT_TRUE(afterNarrow)
              << "fr: '" << id << "' needs U+202F before '" << text[i] << "': " << text;
        else
          EXPECT_FALSE(afterSpace)
              << code << ": '" << id << "' has a space before '" << text[i] << "': " << text;
      }
      if (code == "es") {
        EXPECT_EQ(count(text, "!"), count(text, "¡")) << "es: '" << id << "': " << text;
        EXPECT_EQ(count(text, "?"), count(text, "¿")) << "es: '" << id << "': " << text;
      }
    }
  }
}

// A translator finds beside every message where it shows and how much room it has.
TEST(Catalog, EveryMessageHasATranslatorsNote) {
  for (const auto& code : Catalog::languagesIn(mm::findAssets() / "lang")) {
    std::map<std::string, std::string> notes;
    std::string why;
    ASSERT_TRUE(eng::readCatalog(mm::findAssets() / "lang" / (code + ".notes.json"), notes, why))
        << code << ": " << why;
    for (const auto& [id, text] : load(code)) {
      auto it = notes.find(id);
      EXPECT_TRUE(it != notes.end() && it->second.find("room") != std::string::npos)
          << code << ".notes.json has no note with its room for '" << id << "'";
    }
  }
}

}  // namespace

namespace {

// A language is data: a seventh catalog in the folder is offered in the parents' area under its
// own name, chosen there, and picked from the system's locales, with no change to the code.
TEST(Catalog, ANewLanguageIsItsCatalogFileAlone) {
  testing_support::TempDir dir;
  const fs::path real = mm::findAssets(), assets = dir.path() / "assets";
  fs::create_directories(assets / "lang");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "lang")
      fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "lang"))
    fs::copy_file(e.path(), assets / "lang" / e.path().filename());
  auto sv = nlohmann::json::parse(testing_support::slurp(real / "lang" / "en.json"));
  sv["language"]["name"] = "Svenska";
  sv["menu"]["subtitle"] = "Spela och lär dig om pengar!";
  testing_support::spit(assets / "lang" / "sv.json", sv.dump());

  eng::Log log;
  EXPECT_EQ(Catalog(assets / "lang", log).languages(),
            (std::vector<std::string>{"en", "de", "es", "fr", "it", "pt", "sv"}));

  auto o = mm::test::options();
  o.dataDir = dir.path() / "data";
  o.assetsDir = assets;
  o.scene = "ParentsArea";
  {
    mm::GameDriver game(o);
    game.frames(1);
    ASSERT_TRUE(mm::test::passGate(game));
    ASSERT_TRUE(game.tap("languageButton"));
    auto* button = game.find("language_sv");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->findChild("label")->GetComponent<eng::TextLabel>()->text, "Svenska");
    ASSERT_TRUE(game.tap("language_sv"));
    EXPECT_EQ(game.engine().catalog().language(), "sv");
    EXPECT_EQ(game.engine().settings().GetString("lang"), "sv");
  }
  o.dataDir = dir.path() / "fresh";
  o.scene = "MainMenu";
  o.preferredLocales = {"sv-SE", "en-GB"};
  mm::GameDriver fresh(o);
  EXPECT_EQ(fresh.engine().catalog().language(), "sv");
  EXPECT_EQ(fresh.find("subtitle")->GetComponent<eng::TextLabel>()->text,
            "Spela och lär dig om pengar!");
}

}  // namespace

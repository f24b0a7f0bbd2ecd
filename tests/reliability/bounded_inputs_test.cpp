// What the real program is handed from outside, too big or pointing nowhere: a wrong assets
// folder, an endless script line, catalogs with bad or enormous entries. Each is said in one
// line and bounded; none hangs the game, fills the memory or plays on with nothing to show.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game_files.h"
#include "game_run.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::copyAssets;
using reliability::GameRun;
using reliability::linesWith;
using reliability::run;

namespace {

// The answers of a run's script, by the key each answer starts with.
std::vector<nlohmann::json> answers(const std::string& out) {
  std::vector<nlohmann::json> all;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    auto j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_object()) all.push_back(std::move(j));
  }
  return all;
}

// The text of the object `name`, or "parent/name" for an object of a common name.
std::string textOf(const std::vector<nlohmann::json>& all, const std::string& name) {
  for (auto& a : all)
    if (a.contains("objects"))
      for (auto& o : a["objects"]) {
        std::string path = o["path"].get<std::string>() + "/" + o["name"].get<std::string>();
        if ((o["name"] == name || path == name) && o.contains("text")) return o["text"];
      }
  return "<no " + name + ">";
}

}  // namespace

TEST(BoundedInputs, AnAssetsFolderThatHoldsNoAssetsStopsTheGameSayingWhereItLooked) {
  testing_support::TempDir dir;
  const fs::path empty = dir.path() / "not-the-assets";
  fs::create_directories(empty);
  struct Case {
    const char* what;
    std::vector<std::string> env, args;
    std::string named;
  };
  const Case cases[] = {
      {"--assets an empty folder", {}, {"--assets", empty.string()}, "--assets"},
      {"--assets nowhere", {}, {"--assets", (dir.path() / "nowhere").string()}, "--assets"},
      {"MM_ASSETS an empty folder", {"MM_ASSETS=" + empty.string()}, {}, "MM_ASSETS"},
  };
  for (const auto& c : cases) {
    for (auto front : {std::vector<std::string>{"--headless", "--script", "-"},
                       std::vector<std::string>{"--window", "360x540", "--frames", "5"}}) {
      auto args = c.args;
      args.insert(args.end(), front.begin(), front.end());
      args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
      GameRun r = run(c.env, args, "status\n");
      EXPECT_EQ(r.status, 2) << c.what << " " << front[0] << "\n" << r.out;
      EXPECT_EQ(linesWith(r.out, "no game assets found"), 1) << c.what << "\n" << r.out;
      EXPECT_EQ(linesWith(r.out, c.named), 2) << c.what << ": where and how it was named\n"
                                              << r.out;
      EXPECT_EQ(linesWith(r.out, "\"scene\""), 0) << c.what << ": it played on\n" << r.out;
    }
  }
}

TEST(BoundedInputs, AnEndlessScriptLineIsAnsweredWithAnErrorAndTheScriptGoesOn) {
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  const std::string huge(8u << 20, 'x');
  GameRun r = run({}, {"--headless", "--data-dir", dir.path().string(), "--script", "-"},
                  "status\n" + huge + "\ntap " + huge + "\nstatus\n" + huge);
  EXPECT_EQ(r.status, 1) << "a failed command fails the script";
  auto all = answers(r.out);
  ASSERT_EQ(all.size(), 5u) << r.out.substr(0, 2000);
  for (size_t i : {1, 2, 4}) {
    ASSERT_TRUE(all[i].contains("error")) << all[i];
    EXPECT_NE(all[i]["error"].get<std::string>().find("at most 4096"), std::string::npos) << all[i];
  }
  EXPECT_TRUE(all[3].contains("scene")) << "the line after it ran: " << all[3];
  EXPECT_LT(r.out.size(), 4000u) << "the line is never echoed back whole";
}

TEST(BoundedInputs, BadOrEnormousCatalogEntriesCostOnlyThemselvesInTheWindow) {
  testing_support::TempDir dir;
  fs::path assets = copyAssets(dir.path());
  const fs::path fr = assets / "lang" / "fr.json";
  auto j = nlohmann::json::parse(testing_support::slurp(fr));
  j["menu"]["subtitle"] = 5;                         // not a text
  j["game"]["title"] = std::string(240 << 10, 'M');  // far too long
  std::string many;
  for (int i = 0; i < 180; ++i) many += "{{numbers}}";  // 2 KB that fill to some 10 KB
  j["gate"]["ask"] = many;
  testing_support::spit(fr, j.dump());
  const std::string play =
      "wait 1.2\ndump subtitle\ndump title\ndump label\ntap PolicyButton\ntap grownUpsButton\nwait "
      "1\n"
      "dump gateQuestion\n";
  GameRun r = run({},
                  {"--assets", assets.string(), "--data-dir", (dir.path() / "d").string(), "--lang",
                   "fr", "--window", "360x540", "--script", "-", "--verbose"},
                  play, 60);
  ASSERT_EQ(r.status, 0) << "the window hung or failed\n" << r.out.substr(0, 3000);
  auto all = answers(r.out);
  // The bad entries fall back to English; the good ones stay French.
  EXPECT_EQ(textOf(all, "subtitle"), "Play and learn about money!");
  EXPECT_EQ(textOf(all, "title"), "Money Machines");
  EXPECT_EQ(textOf(all, "playButton/label"), "Jouer");
  const std::string asked = textOf(all, "gateQuestion");
  EXPECT_GT(asked.size(), 4000u) << asked.substr(0, 100);
  EXPECT_LE(asked.size(), 4096u);
  EXPECT_EQ(linesWith(r.out, "'menu.subtitle'"), 1) << r.out.substr(0, 3000);
  EXPECT_EQ(linesWith(r.out, "'game.title'"), 1) << r.out.substr(0, 3000);
  EXPECT_EQ(linesWith(r.out, "'gate.ask'"), 1) << r.out.substr(0, 3000);
}

TEST(BoundedInputs, ASmallSoundFileHoldingHoursOfAudioIsRefusedNotDecoded) {
  testing_support::TempDir dir;
  fs::path assets = copyAssets(dir.path());
  // Quiet audio at a low rate packs an hour into a few megabytes, under the file-size cap.
  struct Case {
    const char* file;
    int seconds;
    const char* why;
  };
  const Case cases[] = {{"bgMusic.ogg", 3600, "longer than 300 s"},
                        {"buttonClick.ogg", 120, "longer than 30 s"}};
  for (const auto& c : cases) {
    const fs::path file = assets / "sounds" / c.file;
    const std::string make = "sox -n -r 8000 -c 1 '" + file.string() + "' trim 0 " +
                             std::to_string(c.seconds) + " 2>/dev/null";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no sox here to make the sound";
    ASSERT_LT(fs::file_size(file), 16u << 20);
  }
  GameRun r = run({},
                  {"--assets", assets.string(), "--data-dir", (dir.path() / "d").string(),
                   "--window", "360x540", "--script", "-", "--verbose"},
                  "wait 1.2\ntap PolicyButton\nwait 0.5\ntap playButton\nwait 0.5\n", 60);
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 3000);
  for (const auto& c : cases) {
    EXPECT_EQ(linesWith(r.out, c.file), 1) << r.out.substr(0, 3000);
    EXPECT_EQ(linesWith(r.out, c.why), 1) << r.out.substr(0, 3000);
  }
}

// The script mode: commands in, one JSON object a line out.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "support/grown_up.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {
// A toy that follows the finger while held, for driving a press, a drag and a release.
class Follow : public eng::Component {
 public:
  eng::Vec3 offset;
  void OnPointerDown(const eng::PointerEvent& e) override {
    offset = gameObject().position() - e.world;
  }
  void OnDrag(const eng::PointerEvent& e) override { gameObject().setPosition(e.world + offset); }
  void OnPointerUp(const eng::PointerEvent&) override { eng::Debug("dropped"); }
};

std::vector<json> run(mm::GameDriver& d, const std::string& script, int* status = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  int s = runner.run(in);
  if (status) *status = s;
  std::vector<json> lines;
  std::istringstream back(out.str());
  for (std::string l; std::getline(back, l);) lines.push_back(json::parse(l));
  return lines;
}
}  // namespace

TEST(ScriptMode, DrivesAPressADragAReleaseAWaitAndADump) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "Showcase"});
  d.engine().addScene("Toy", [](eng::Scene& s) {
    auto* toy = s.create("toy", nullptr, {0, 0, 0});
    toy->AddComponent<eng::SpriteRenderer>("star.svg", eng::Vec2{1, 1}, 3);
    toy->AddComponent<eng::Collider2D>();
    toy->AddComponent<Follow>();
    s.create("label", toy, {0, -0.8f, 0})->AddComponent<eng::TextLabel>("drag me", 0.4f);
  });
  int status = -1;
  auto out = run(d,
                 "# a comment, then a blank line\n\n"
                 "scene Toy\n"
                 "press toy\n"
                 "move 1 1\n"
                 "move 1.5 -2\n"
                 "release\n"
                 "wait 0.5\n"
                 "dump toy\n"
                 "dump label\n"
                 "log\n"
                 "status\n",
                 &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(out.size(), 4u);  // commands that print nothing print nothing
  auto toy = out[0]["objects"][0];
  EXPECT_EQ(toy["name"], "toy");
  EXPECT_NEAR(toy["x"].get<double>(), 1.5, 1e-3);
  EXPECT_NEAR(toy["y"].get<double>(), -2, 1e-3);
  EXPECT_EQ(toy["order"], 3);
  EXPECT_EQ(toy["collider"], true);
  auto label = out[1]["objects"][0];
  EXPECT_EQ(label["path"], "toy");
  EXPECT_EQ(label["text"], "drag me");
  EXPECT_NEAR(label["y"].get<double>(), -2.8, 1e-3);
  EXPECT_EQ(out[2]["log"], json::array({"dropped"}));
  EXPECT_EQ(out[3]["scene"], "Toy");
  EXPECT_NEAR(out[3]["time"].get<double>(), 5 / 60.0 + 0.5, 0.02);
}

TEST(ScriptMode, BadLinesPrintAnErrorAndTheRunGoesOnWithStatusOne) {
  mm::GameDriver d({.game = app::game(), .scene = "Showcase"});
  int status = -1;
  auto out = run(d,
                 "jump\n"
                 "frames -3\n"
                 "frames 1e3\n"
                 "wait nan\n"
                 "press 1\n"
                 "tap nobodyHere\n"
                 "press x 2\n"
                 "scene Nowhere\n"
                 "setting unlock yes\n"
                 "status\n",
                 &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(out.size(), 10u);
  for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(out[i].contains("error")) << out[i].dump();
  EXPECT_EQ(out[9]["scene"], "Showcase");
}

TEST(ScriptMode, PrefsAndSoundsReportWhatTheGameDid) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "Showcase"});
  d.engine().settings().SetString("lvl2", "true");
  d.engine().settings().SetInt("unlock", 1);
  auto out = run(d,
                 "sounds\ntap playButton\nsounds\nsetting lvl3 \"true\"\nsetting holdStep -1\n"
                 "prefs\nquit\nstatus\n");
  ASSERT_EQ(out.size(), 3u);  // nothing after quit
  EXPECT_EQ(out[0]["sounds"], json::parse(R"([{"start":"bgMusic"}])"));
  EXPECT_EQ(out[1]["sounds"], json::parse(R"([{"start":"buttonClick"}])"));
  EXPECT_EQ(out[2]["prefs"],
            json::parse(R"({"lvl2":"true","lvl3":"true","holdStep":-1,"unlock":1})"));
}

TEST(ScriptMode, LinksReportsEachLinkOnceAndOnlyAfterTheGrownUpsGate) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "Selection"});
  eng::Engine::current().OpenURL("https://example.org/");
  EXPECT_EQ(run(d, "links\n")[0], json::parse(R"({"links":[]})"));
  ASSERT_TRUE(mm::test::passGate(d));
  // A front end that runs the game (the browser's) takes the link to open it; the script
  // still hears of it.
  EXPECT_EQ(d.engine().takeUrls(), std::vector<std::string>{"https://example.org/"});
  auto out = run(d, "links\nlinks\n");
  EXPECT_EQ(out[0], json::parse(R"({"links":["https://example.org/"]})"));
  EXPECT_EQ(out[1], json::parse(R"({"links":[]})"));
}

#ifdef MM_GAME_BINARY
TEST(ScriptMode, TheProgramAnswersLineByLineThroughAPipe) {
  testing_support::TempDir dir;
  std::string script = (dir.path() / "s.txt").string();
  {
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("frames 2\nstatus\nbogus\nquit\n", f);
    std::fclose(f);
  }
  std::string cmd = std::string(MM_GAME_BINARY) + " --headless --scene Showcase --data-dir " +
                    dir.path().string() + " --script - < " + script;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  std::string all;
  while (std::fgets(buf, sizeof buf, p)) all += buf;
  int rc = pclose(p);
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  std::istringstream lines(all);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  auto status = json::parse(first);
  EXPECT_EQ(status["scene"], "Showcase");
  EXPECT_EQ(status["frame"], 3);
  EXPECT_TRUE(json::parse(second).contains("error"));
}
#endif

// `locate` gives where a real finger would touch the object: window pixels, y down, through
// the front end's own mapping when it has one (the browser's page pixels).
TEST(ScriptMode, LocateGivesTheObjectsPlaceInWindowPixels) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(),
                    .dataDir = dir.path(),
                    .scene = "Showcase",
                    .screenWidth = 400,
                    .screenHeight = 600});
  d.engine().addScene("Toy", [](eng::Scene& s) {
    s.create("top", nullptr, {0, 4, 0});
    s.create("corner", nullptr, {-3.3333f, -5, 0});
  });
  auto out = run(d, "scene Toy\nlocate top\nlocate corner\nlocate nobody\nlocate 3.3333 0\n");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NEAR(out[0]["x"].get<double>(), 200, 0.01);
  EXPECT_NEAR(out[0]["y"].get<double>(), 60, 0.01);  // a tenth of the view below the top
  EXPECT_NEAR(out[1]["x"].get<double>(), 0, 0.01);
  EXPECT_NEAR(out[1]["y"].get<double>(), 600, 0.01);
  EXPECT_TRUE(out[2].contains("error"));
  EXPECT_NEAR(out[3]["x"].get<double>(), 400, 0.01);  // a world point: the right edge's middle
  EXPECT_NEAR(out[3]["y"].get<double>(), 300, 0.01);

  std::istringstream in("locate top\n");
  std::ostringstream text;
  mm::ScriptRunner runner(d, text);
  runner.toWindow = [](eng::Vec2 s) { return eng::Vec2{s.x / 2 + 10, (600 - s.y) / 2}; };
  runner.run(in);
  auto paged = json::parse(text.str());
  EXPECT_NEAR(paged["x"].get<double>(), 110, 0.01);
  EXPECT_NEAR(paged["y"].get<double>(), 30, 0.01);
}

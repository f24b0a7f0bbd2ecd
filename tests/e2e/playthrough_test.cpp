// The whole game played headless as a child plays it, from the committed scripts in docs/
// (the same files a person replays with `money-machines --headless --script FILE`): the real
// program through a pipe, and once in this process where a stage starts from stored progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "game/card/DownArrowEffect.h"
#include "game/media/DragHint.h"
#include "game/media/Effects.h"
#include "game/media/VoicePlayer.h"
#include "support/route_player.h"
#include "support/temp_dir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kDocs = fs::path(MM_SOURCE_ASSETS).parent_path() / "docs";

// What a run printed, line by line, sorted the way the checks read it.
struct Played {
  int status = -1;
  std::vector<json> lines;

  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.contains("scene")) out.push_back(l["scene"]);
    return out;
  }
  // Every `dump NAME` of an object, in the order the script asked for them (its first match).
  std::vector<json> dumps(const std::string& name) const {
    std::vector<json> out;
    for (auto& l : lines)
      if (l.contains("objects") && !l["objects"].empty() && l["objects"][0]["name"] == name)
        out.push_back(l["objects"][0]);
    return out;
  }
  // Every object of every `dump NAME` of that name (a name that many objects share).
  std::vector<json> all(const std::string& name) const {
    std::vector<json> out;
    for (auto& l : lines)
      if (l.contains("objects"))
        for (auto& o : l["objects"])
          if (o["name"] == name) out.push_back(o);
    return out;
  }
  std::vector<json> prefs() const {
    std::vector<json> out;
    for (auto& l : lines)
      if (l.contains("prefs")) out.push_back(l["prefs"]);
    return out;
  }
  // The lines from `from` on, `count` of them: one script's share of a run of several.
  Played slice(size_t from, size_t count) const {
    Played p;
    p.status = status;
    p.lines.assign(lines.begin() + std::min(from, lines.size()),
                   lines.begin() + std::min(from + count, lines.size()));
    return p;
  }
  std::string errors() const {
    std::string out;
    for (auto& l : lines)
      if (l.contains("error")) out += l["error"].get<std::string>() + "\n";
    return out;
  }
};

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

Played parse(const std::string& text, int status) {
  Played p;
  p.status = status;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) p.lines.push_back(json::parse(l));
  return p;
}

#ifdef MM_GAME_BINARY
// The real program on `dataDir`, fed the scripts one after another on its standard input.
Played playProgram(const fs::path& dataDir, const std::vector<std::string>& scripts,
                   const std::string& scene = "") {
  std::string cmd = "cat";
  for (auto& s : scripts) cmd += " " + quoted(kDocs / s);
  cmd += " | " + quoted(MM_GAME_BINARY) + " --headless --data-dir " + quoted(dataDir);
  if (!scene.empty()) cmd += " --scene " + scene;
  cmd += " --script -";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {};
  std::string all;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) all += buf;
  const int rc = pclose(pipe);
  return parse(all, WIFEXITED(rc) ? WEXITSTATUS(rc) : -1);
}
#endif

// A script run in this process on a driver the test has prepared.
Played playHere(mm::GameDriver& d, const std::string& script) {
  std::ifstream in(kDocs / script);
  EXPECT_TRUE(in) << script;
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  const int status = runner.run(in);
  return parse(out.str(), status);
}

// The docs/ play-throughs that together play the whole game from a fresh start.
const std::vector<std::string> kWholeGame{"play_fresh_to_login.script", "play_login.script",
                                          "play_atm_lessons.script", "play_vending.script"};

// The scripts played one after another in this process by another route than the pointer's;
// whatever the route could not do is a failure of the test.
Played playBy(mm::test::Route route, mm::GameDriver& d,
              const std::vector<std::string>& scripts = kWholeGame) {
  std::ostringstream out;
  int status = 0;
  mm::test::RoutePlayer player(d, out, route);
  for (auto& s : scripts) {
    std::ifstream in(kDocs / s);
    EXPECT_TRUE(in) << s;
    status |= player.run(in);
  }
  for (auto& what : player.problems) ADD_FAILURE() << what;
  // For playing the same presses to the real window with tools/xplay.
  if (const char* to = std::getenv("MM_KEY_TRANSCRIPT"); to && route == mm::test::Route::Keys)
    std::ofstream(to) << player.transcript;
  return parse(out.str(), status);
}

// How many lines a script prints when every command succeeds.
size_t printedLines(const std::string& script) {
  std::ifstream in(kDocs / script);
  size_t n = 0;
  for (std::string l; std::getline(in, l);) {
    std::istringstream words(l);
    std::string cmd;
    words >> cmd;
    n += cmd == "status" || cmd == "dump" || cmd == "prefs" || cmd == "log" || cmd == "sounds";
  }
  return n;
}

bool interactable(const json& o) { return o.value("interactable", false); }

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The keys a child presses for the PIN the game starts with.
std::string defaultPinKeys() {
  auto config = json::parse(readFile(fs::path(MM_SOURCE_ASSETS) / "config" / "game.json"));
  std::string keys;
  for (char d : config["defaultPin"].get<std::string>()) keys += std::string("tap key") + d + "\n";
  return keys + "tap keyEnter\n";
}

const std::vector<std::string> kToLogin{"MainMenu", "Selection", "AtmLogin"};
const std::vector<std::string> kLogin{"AtmLogin", "AtmOptions"};
const std::vector<std::string> kLessons{
    "AtmOptions",    "WithDrawal", "AtmLogin",   "AtmOptions",     "BillsMenu", "AtmLogin",
    "AtmOptions",    "FastCash",   "AtmLogin",   "AtmOptions",     "Statement", "AtmOptions",
    "FundsTransfer", "AtmLogin",   "AtmOptions", "BalanceInquiry", "Selection"};
const std::vector<std::string> kVending{"Selection", "VendingMenu", "Chocolate", "VendingMenu",
                                        "CupCake",   "VendingMenu", "Food",      "VendingMenu"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void expectToLogin(const Played& p) {
  auto policy = p.dumps("PolicyButton");
  ASSERT_EQ(policy.size(), 1u);
  EXPECT_TRUE(policy[0]["active"]) << "the policy panel is up on a first start";
  auto bar = p.dumps("loadingSilder");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_TRUE(bar[0]["active"]) << "the loading bar shows on the way to the mode selection";
  EXPECT_GT(bar[0]["value"].get<double>(), 0.0);
  ASSERT_FALSE(p.prefs().empty());
  EXPECT_EQ(p.prefs().back()["PolicyOff"], 100);
}

void expectLogin(const Played& p) {
  auto pad = p.dumps("padButton");
  ASSERT_FALSE(pad.empty());
  EXPECT_TRUE(pad[0]["active"]) << "the keypad is up once the card is in";
}

// Each lesson: its button open and the next one shut on the way in, the next one open on
// the way back, and its key stored.
void expectLessons(const Played& p) {
  EXPECT_TRUE(p.dumps("outofCash").at(0)["active"]) << "the first amount finds no cash";
  EXPECT_TRUE(p.dumps("outofRecepit").at(0)["active"]) << "the second finds no receipt paper";
  EXPECT_TRUE(p.dumps("slip").at(0)["active"]) << "the third pays out with a slip";
  for (int b = 1; b <= 5; ++b) {
    SCOPED_TRACE("atmButtonOptions" + std::to_string(b));
    auto seen = p.dumps("atmButtonOptions" + std::to_string(b));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(interactable(seen[0])) << "shut before the lesson before it";
    EXPECT_TRUE(interactable(seen[1])) << "open after it";
  }
  auto prefs = p.prefs();
  ASSERT_GE(prefs.size(), 6u);
  prefs.erase(prefs.begin(), prefs.end() - 6);  // one after each lesson
  for (int lesson = 0; lesson < 6; ++lesson) {
    SCOPED_TRACE("lesson " + std::to_string(lesson));
    const std::string key = "lvl" + std::to_string(lesson + 2);
    const std::string later = "lvl" + std::to_string(lesson + 3);
    EXPECT_EQ(prefs[lesson].value(key, ""), "true");
    if (lesson < 5) {
      EXPECT_FALSE(prefs[lesson].contains(later));
    }
    EXPECT_EQ(prefs[lesson].value("unlock", 0), lesson == 5 ? 1 : 0);
  }
}

void expectVending(const Played& p) {
  ASSERT_FALSE(p.dumps("DinnerWare").empty());
  EXPECT_TRUE(interactable(p.dumps("DinnerWare")[0])) << "the vending machine is open";
  for (int b = 1; b <= 2; ++b) {
    SCOPED_TRACE("vendingButtons" + std::to_string(b));
    auto seen = p.dumps("vendingButtons" + std::to_string(b));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FALSE(interactable(seen[0]));
    EXPECT_TRUE(interactable(seen[1]));
  }
  auto prefs = p.prefs();
  ASSERT_GE(prefs.size(), 3u);
  prefs.erase(prefs.begin(), prefs.end() - 3);  // one after each machine
  EXPECT_EQ(prefs[0].value("lvl9", ""), "true");
  EXPECT_FALSE(prefs[0].contains("lvl10"));
  EXPECT_EQ(prefs[1].value("lvl10", ""), "true");
  EXPECT_EQ(prefs[2].value("lvl10", ""), "true");
}

}  // namespace

TEST(Playthrough, TheLoginScriptsTypeTheDefaultPin) {
  for (auto* script :
       {"play_login.script", "play_atm_lessons.script", "play_check_progress.script"}) {
    SCOPED_TRACE(script);
    EXPECT_NE(readFile(kDocs / script).find(defaultPinKeys()), std::string::npos);
  }
}

#ifdef MM_GAME_BINARY
// One stage of the game, played by the real program from the scene its script starts on.
struct Stage {
  const char* name;
  const char* script;
  const char* from;  // empty for a fresh start
  const std::vector<std::string>& scenes;
  void (*expect)(const Played&);
};

class PlaythroughStage : public testing::TestWithParam<Stage> {};

TEST_P(PlaythroughStage, PlaysToItsEnd) {
  const Stage& st = GetParam();
  testing_support::TempDir dir;
  auto p = playProgram(dir.path(), {st.script}, st.from);
  EXPECT_EQ(p.status, 0) << p.errors();
  EXPECT_EQ(p.scenes(), st.scenes);
  st.expect(p);
}

INSTANTIATE_TEST_SUITE_P(
    Playthrough, PlaythroughStage,
    testing::Values(
        // From a fresh folder the policy, play and the loading bar lead to the card screen.
        Stage{"FreshToLogin", "play_fresh_to_login.script", "", kToLogin, expectToLogin},
        // The card into the slot and the default PIN open the options.
        Stage{"Login", "play_login.script", "AtmLogin", kLogin, expectLogin},
        // The six cash machine lessons in order, each opening the next, then the vending machine.
        Stage{"CashMachineLessons", "play_atm_lessons.script", "AtmOptions", kLessons,
              expectLessons}),
    [](const testing::TestParamInfo<Stage>& i) { return std::string(i.param.name); });
#endif

TEST(Playthrough, TheThreeVendingMachinesInOrderFromTheModeSelection) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "MainMenu"});
  d.engine().settings().SetInt("unlock", 1);  // the cash machine lessons, done before
  d.loadScene("Selection");
  auto p = playHere(d, "play_vending.script");
  EXPECT_EQ(p.status, 0) << p.errors();
  EXPECT_EQ(p.scenes(), kVending);
  expectVending(p);
  EXPECT_EQ(d.sceneName(), "VendingMenu");
}

#ifdef MM_GAME_BINARY
TEST(Playthrough, TheWholeGameInOneRunThenARestartKeepsEverythingEarned) {
  testing_support::TempDir dir;
  const auto& scripts = kWholeGame;
  auto p = playProgram(dir.path(), scripts);
  EXPECT_EQ(p.status, 0) << p.errors();
  // Each script checks where it stands first, so the joins show up twice.
  EXPECT_EQ(p.scenes(), join({kToLogin, kLogin, kLessons, kVending}));
  std::vector<Played> part;
  size_t at = 0;
  for (auto& s : scripts) {
    part.push_back(p.slice(at, printedLines(s)));
    at += printedLines(s);
  }
  EXPECT_EQ(at, p.lines.size());
  expectToLogin(part[0]);
  expectLogin(part[1]);
  expectLessons(part[2]);
  expectVending(part[3]);

  auto again = playProgram(dir.path(), {"play_check_progress.script"});
  EXPECT_EQ(again.status, 0) << again.errors();
  const std::vector<std::string> restart{"MainMenu", "Selection", "AtmLogin", "AtmOptions",
                                         "VendingMenu"};
  EXPECT_EQ(again.scenes(), restart);
  EXPECT_FALSE(again.dumps("PolicyButton").at(0)["active"]) << "the policy is asked once only";
  EXPECT_TRUE(interactable(again.dumps("DinnerWare").at(0)));
  EXPECT_FALSE(again.dumps("lockButton").at(0)["active"]);
  for (int b = 0; b < 7; ++b)
    EXPECT_TRUE(interactable(again.dumps("atmButtonOptions" + std::to_string(b)).at(0))) << b;
  auto covers = again.all("locked");
  EXPECT_EQ(covers.size(), 7u);
  for (auto& cover : covers) EXPECT_FALSE(cover["active"]) << "no padlock left on the options";
  for (int b = 0; b < 3; ++b)
    EXPECT_TRUE(interactable(again.dumps("vendingButtons" + std::to_string(b)).at(0))) << b;
}
#endif

// The whole game as a child who does not drag plays it: by keys alone (Tab, Enter, the
// arrows), by one switch (the focus scanning by itself, Space to act), by two switches (Space
// moves, Enter acts), both set as the stored settings, and by taps alone (the thing, then its
// place; the turn button for the screws). Each reaches what the pointer's
// play-through reaches, checked by the same reads.
class OtherRoutes : public testing::TestWithParam<mm::test::Route> {};

TEST_P(OtherRoutes, TheWholeGameFromAFreshStartToTheLastVendingMachine) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  const auto& scripts = kWholeGame;
  auto p = playBy(GetParam(), d);
  EXPECT_EQ(p.status, 0) << p.errors();
  EXPECT_EQ(p.scenes(), join({kToLogin, kLogin, kLessons, kVending}));
  std::vector<Played> part;
  size_t at = 0;
  for (auto& s : scripts) {
    part.push_back(p.slice(at, printedLines(s)));
    at += printedLines(s);
  }
  expectToLogin(part[0]);
  expectLogin(part[1]);
  expectLessons(part[2]);
  expectVending(part[3]);
}

INSTANTIATE_TEST_SUITE_P(Routes, OtherRoutes,
                         testing::Values(mm::test::Route::Keys, mm::test::Route::OneSwitch,
                                         mm::test::Route::TwoSwitch, mm::test::Route::Taps),
                         [](const auto& info) {
                           switch (info.param) {
                             case mm::test::Route::Keys:
                               return std::string("Keys");
                             case mm::test::Route::OneSwitch:
                               return std::string("OneSwitch");
                             case mm::test::Route::TwoSwitch:
                               return std::string("TwoSwitch");
                             default:
                               return std::string("Taps");
                           }
                         });

// With less motion asked for, the whole game plays with every hint still: the arrow and the
// hand rest where they point, nothing pulses, rocks or spins, and no confetti flies. The
// same watch over a run with motion sees the hints move, so it is not blind.
TEST(ReducedMotion, NoHintMovesAndNoConfettiFliesFromTheMenuToTheLastVendingMachine) {
  for (bool less : {true, false}) {
    SCOPED_TRACE(less ? "less motion" : "motion");
    testing_support::TempDir dir;
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
    if (less) d.engine().settings().SetInt("reduceMotion", 1);
    struct Pose {
      eng::Vec3 at, scale;
      float rot;
      bool changed;
    };
    std::map<const eng::GameObject*, Pose> last;
    unsigned long long scene = 0;
    std::set<std::string> moving;
    bool confetti = false;
    d.afterStep = [&] {
      auto& e = d.engine();
      if (e.sceneLoads() != scene) last.clear(), scene = e.sceneLoads();
      for (auto* o : e.allObjects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* b = o->GetComponent<eng::ParticleBurst>(); b && b->isPlaying()) confetti = true;
        const bool hint = o->GetComponent<DownArrowEffect>() || o->GetComponent<DragHint>() ||
                          o->GetComponent<ScaleBtnEffect>() || o->GetComponent<ArrowEffect>() ||
                          o->GetComponent<ButtonEffect>() || o->GetComponent<Rotation>();
        if (!hint) continue;
        Pose now{o->position(), o->localScale(), o->localRotationZ(), false};
        auto it = last.find(o);
        if (it != last.end()) {
          const Pose& was = it->second;
          now.changed = !(now.at == was.at) || !(now.scale == was.scale) || now.rot != was.rot;
          // A jump to a new place is one change; a move is a change frame after frame.
          if (now.changed && was.changed) moving.insert(o->name());
        }
        last[o] = now;
      }
    };
    auto p = playBy(mm::test::Route::Keys, d);
    d.afterStep = nullptr;
    EXPECT_EQ(p.scenes(), join({kToLogin, kLogin, kLessons, kVending})) << "the steps are kept";
    if (less) {
      EXPECT_TRUE(moving.empty()) << "moving: " << testing::PrintToString(moving);
      EXPECT_FALSE(confetti);
    } else {
      EXPECT_TRUE(moving.count("Arrow") && moving.count("atmButton"))
          << testing::PrintToString(moving);
      EXPECT_TRUE(confetti);
    }
  }
}

// Played by keys from the menu to the last vending machine with the voice naming the focus:
// everything the focus can reach on every screen has a name in the game's language (what the
// page's screen-reader copy shows), and each new focus is what the voice says next, aside, from
// a clip the voice tool makes in every language.
TEST(NamedFocus, EveryObjectTheKeysReachHasANameAndTheVoiceSaysEachNewFocus) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  d.engine().settings().SetInt(eng::FocusRoute::kSayFocus, 1);
  std::set<std::string> unnamed, unsaid;
  std::set<std::string> named, messages;
  const eng::GameObject* last = nullptr;
  long frame = 0;
  d.afterStep = [&] {
    auto& e = d.engine();
    auto& route = e.focus();
    if (++frame % 15 == 0)
      for (auto* o : route.reachable())
        if (route.nameOf(*o).text.empty()) unnamed.insert(e.sceneName() + "/" + o->name());
    const eng::GameObject* now = route.ringShown() ? route.focused() : nullptr;
    if (!now || now == last) {
      last = now;
      return;
    }
    last = now;
    const eng::SpokenName name = route.nameOf(*now);
    named.insert(name.text);
    if (name.text.empty()) unnamed.insert(e.sceneName() + "/" + now->name());
    // Said aside at once, from clips: a name without them would be silence.
    const auto* aside = VoicePlayer::instance ? VoicePlayer::instance->aside() : nullptr;
    if (aside && (name.messageId.empty() || aside->first == name.messageId))
      messages.insert(aside->first);
    else
      unsaid.insert(e.sceneName() + "/" + now->name() + " (" + name.text + ")");
  };
  auto p = playBy(mm::test::Route::Keys, d);
  d.afterStep = nullptr;
  EXPECT_EQ(p.scenes(), join({kToLogin, kLogin, kLessons, kVending}));
  EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);
  EXPECT_TRUE(unsaid.empty()) << testing::PrintToString(unsaid);
  for (const char* n : {"Play", "Your card", "Card slot", "7", "Screwdriver", "Screw", "Receipt"})
    EXPECT_TRUE(named.count(n)) << n << " in " << testing::PrintToString(named);
  std::ifstream in(d.engine().asset("voice/spoken.json"));
  const json spoken = json::parse(in);
  std::set<std::string> listed;
  for (const char* list : {"instructions", "names"})
    for (const auto& id : spoken[list]) listed.insert(id.get<std::string>());
  std::set<std::string> unlisted;
  for (const auto& id : messages)
    if (!listed.count(id)) unlisted.insert(id);
  EXPECT_TRUE(unlisted.empty()) << "names without clips in spoken.json's lists: "
                                << testing::PrintToString(unlisted);
}

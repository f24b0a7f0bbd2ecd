// Nothing drawn over what a child must read or tap: the whole game played from the docs'
// scripts, and on every screen and at every moment of it (each step, and every fifth of a second
// of each wait) the script mode's `dump` read as a tool outside the game would. A label or a
// tappable target that something drawn later covers is a fault, except what is meant to lie
// over it: the hint hand, the piece the finger holds, the focus ring, the thing's own parts, and
// whatever a dialog's full-screen dimmer hides on purpose, and a piece passing by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "game/shell/GameManager.h"
#include "support/grown_up.h"
#include "support/temp_dir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kDocs = fs::path(MM_SOURCE_ASSETS).parent_path() / "docs";

struct Box {
  float l = 0, b = 0, r = 0, t = 0;
  float w() const { return r - l; }
  float h() const { return t - b; }
  float area() const { return std::max(w(), 0.0f) * std::max(h(), 0.0f); }
};

Box overlap(const Box& a, const Box& b) {
  return {std::max(a.l, b.l), std::max(a.b, b.b), std::min(a.r, b.r), std::min(a.t, b.t)};
}

struct Part {
  long at;  // place in the drawing order
  std::string kind;
  float alpha;
  Box box;
  size_t object;  // index into the dump's objects
};

// One `dump` of the screen, its parts in drawing order.
struct Screen {
  json objects;
  std::vector<Part> parts;
  std::map<std::string, size_t> byPath;

  explicit Screen(const std::string& line) : objects(json::parse(line)["objects"]) {
    for (size_t i = 0; i < objects.size(); ++i) byPath.try_emplace(path(i), i);
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i].contains("drawn"))
        for (auto& p : objects[i]["drawn"])
          parts.push_back({p["at"], p["part"], p["a"],
                           Box{p["box"][0], p["box"][1], p["box"][2], p["box"][3]}, i});
    std::sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.at < b.at; });
  }
  // Whether the object at `path`, or one it lies on, takes the taps over its area.
  bool blocks(std::string path) const {
    for (;;) {
      if (auto it = byPath.find(path);
          it != byPath.end() && objects[it->second].value("blocks", false))
        return true;
      if (path.find('/') == std::string::npos) return false;
      path.erase(path.rfind('/'));
    }
  }
  const std::string path(size_t i) const {
    const std::string p = objects[i]["path"];
    return (p.empty() ? "" : p + "/") + objects[i]["name"].get<std::string>();
  }
};

bool within(const std::string& path, const std::string& root) {
  return path == root || path.rfind(root + "/", 0) == 0;
}

// What takes the place of what lies under it, with its own words.
const char* const kCovers[] = {
    // A lesson or a machine not yet earned wears a grey cover, its name written again on it.
    "locked",
    // The keypad's cover while a treat is served.
    "hider",
    // The entry fields' frames and the bubble that waits with the child: they take the place
    // of the transfer button (and its taps) while an entry is open.
    "accountField", "hint",
    // The notices that take the machine screen's place while the machine is serviced.
    "outofCash", "outofRecepit", "cashpopup", "recepitPopup",
    // The cash slot's lip, which the notes come out from under.
    "cashSlot"};
// The arrows that point at what to tap next, meant to lie on it (never on words).
const char* const kPointers[] = {"Arrow", "coinHintArrow"};

// The helpers meant to lie over the screen, the piece the pointer or the keys hold, and the
// covers above over words.
bool meantToCover(const std::string& path, const std::vector<std::string>& held, bool target,
                  bool blocks) {
  // The key glow rings the key to press next and lets its digit show through.
  if (within(path, "hintHand") || within(path, "focusRing") || within(path, "keyGlow")) return true;
  for (auto& h : held)
    if (within(path, h)) return true;
  // A cover over a target hides what the finger would press, unless it takes the taps itself.
  if (target && !blocks) return false;
  for (std::string_view c : kCovers)
    for (size_t at = path.find(c); at != std::string::npos; at = path.find(c, at + 1))
      if ((at == 0 || path[at - 1] == '/') &&
          (at + c.size() == path.size() || path[at + c.size()] == '/'))
        return true;
  return false;
}

std::string pathOf(const eng::GameObject* o) {
  std::string p = o->name();
  for (auto* up = o->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

class Coverage {
 public:
  explicit Coverage(mm::GameDriver& d) : d_(d), runner_(d, out_) {}

  // Plays a script line by line, looking at the screen after each line and through each wait.
  void play(const std::string& script) {
    std::ifstream in(kDocs / script);
    ASSERT_TRUE(in) << script;
    play(in);
  }
  void play(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string cmd;
      double seconds = 0;
      words >> cmd;
      if (cmd == "wait" && words >> seconds) {
        for (; seconds > 1e-6; seconds -= kStep) {
          run("wait " + std::to_string(std::min(seconds, kStep)));
          look();
        }
      } else {
        // An ad or the rate prompt that came up meanwhile is closed first, as a child would,
        // unless the line answers it.
        if ((cmd == "tap" || cmd == "press") && line.rfind("tap rate", 0) != 0 &&
            line.rfind("tap ad", 0) != 0)
          for (const char* close : {"adCloseButton", "rateLaterButton"})
            if (d_.find(close)) {
              run(std::string("tap ") + close);
              run("wait 0.5");
            }
        run(line);
        look();
        // A child watches a celebration to its end before going on.
        for (int i = 0; i < 20 && celebrating(); ++i) {
          run("wait " + std::to_string(kStep));
          look();
        }
      }
    }
  }

  // Every fault once, with the first moment it was seen.
  std::map<std::string, std::string> faults;

 private:
  static constexpr double kStep = 0.2;

  bool celebrating() const {
    for (auto* o : d_.engine().allObjects())
      if (auto* b = o->GetComponent<eng::ParticleBurst>();
          b && !o->destroyed() && o->activeInHierarchy() && b->isPlaying())
        return true;
    return false;
  }

  void run(const std::string& line) {
    EXPECT_TRUE(runner_.runLine(line)) << line;
    EXPECT_FALSE(runner_.failed())
        << line << " in " << d_.sceneName() << " at " << d_.engine().time() << "\n"
        << out_.str();
    out_.str("");
  }

  void look() {
    runner_.runLine("dump");
    std::string text = out_.str();
    out_.str("");
    Screen s(text);
    std::vector<std::string> held;
    std::set<std::string> now;
    auto& e = d_.engine();
    if (e.pointerHeld() && e.pressedObject()) held.push_back(pathOf(e.pressedObject()));
    if (e.focus().carried()) held.push_back(pathOf(e.focus().carried()));
    // Where each object stood at this look and the last; one that moved is passing by.
    std::vector<std::string> keys(s.objects.size());
    std::map<std::string, std::pair<float, float>> at;
    for (size_t i = 0; i < s.objects.size(); ++i) {
      keys[i] = s.path(i);
      while (at.count(keys[i])) keys[i] += "+";  // copies share a name
      at[keys[i]] = {s.objects[i]["x"], s.objects[i]["y"]};
    }
    auto moving = [&](size_t i) {
      auto was = last_.find(keys[i]);
      return was != last_.end() && (std::abs(was->second.first - at[keys[i]].first) > 1e-3f ||
                                    std::abs(was->second.second - at[keys[i]].second) > 1e-3f);
    };

    const Box view{-e.camera().halfWidth(), -e.camera().halfHeight, e.camera().halfWidth(),
                   e.camera().halfHeight};
    // Behind a full-screen dimmer or panel lies what a dialog hides on purpose.
    size_t from = 0;
    for (size_t k = 0; k < s.parts.size(); ++k) {
      const Part& p = s.parts[k];
      if (p.kind != "text" && p.alpha >= 0.5f && overlap(p.box, view).area() >= 0.95f * view.area())
        from = k + 1;
    }
    for (size_t k = from; k < s.parts.size(); ++k) {
      const Part& under = s.parts[k];
      const json& o = s.objects[under.object];
      const bool label = under.kind == "text" && under.alpha >= 0.5f;
      const bool target =
          under.kind != "text" && (o.value("interactable", false) ||
                                   (o.value("collider", false) && !o.value("trigger", false)));
      if (!(label || target) || !o.value("active", false)) continue;
      // Half off the screen: on its way in or out.
      if (overlap(under.box, view).area() < 0.5f * under.box.area()) continue;
      const std::string underPath = s.path(under.object);
      // Words that stay cut by the screen's edge.
      if (label && !moving(under.object) &&
          (under.box.l < view.l - 0.05f || under.box.r > view.r + 0.05f ||
           under.box.b < view.b - 0.05f || under.box.t > view.t + 0.05f)) {
        const std::string fault = d_.sceneName() + ": the screen's edge over " + underPath +
                                  ", the words \"" + o["text"].get<std::string>() + "\"";
        seen.try_emplace(fault, e.time());
        now.insert(fault);
      }
      // A button's words belong to it, and so does what the button draws over them.
      std::string owner = underPath;
      if (label && underPath.find('/') != std::string::npos) {
        const std::string parent = underPath.substr(0, underPath.rfind('/'));
        if (auto it = s.byPath.find(parent);
            it != s.byPath.end() && s.objects[it->second].contains("interactable"))
          owner = parent;
      }
      for (size_t m = k + 1; m < s.parts.size(); ++m) {
        const Part& over = s.parts[m];
        if (over.alpha < 0.35f || over.object == under.object) continue;
        const Box hit = overlap(over.box, under.box);
        if (hit.w() < 0.04f || hit.h() < 0.04f) continue;
        const std::string overPath = s.path(over.object);
        if (within(overPath, owner) || meantToCover(overPath, held, target, s.blocks(overPath)) ||
            moving(over.object))
          continue;
        const std::string overName = overPath.substr(overPath.rfind('/') + 1);
        if (target &&
            std::find(std::begin(kPointers), std::end(kPointers), overName) != std::end(kPointers))
          continue;
        const std::string what =
            label ? "the words \"" + o["text"].get<std::string>() + "\"" : "the target";
        const std::string fault = d_.sceneName() + ": " + overPath + " (" + over.kind + ") over " +
                                  underPath + ", " + what;
        seen.try_emplace(fault, e.time());
        now.insert(fault);
      }
    }
    // A cover that lasts: seen at two looks in a row, the time of a wait step apart. A key's
    // press, a piece passing by, a panel on its way in are gone by the next look.
    for (auto it = seen.begin(); it != seen.end();)
      if (!now.count(it->first)) {
        it = seen.erase(it);
      } else {
        if (e.time() - it->second >= kStep - 1e-6)
          faults.try_emplace(it->first, "from " + std::to_string(it->second) + " s");
        ++it;
      }
    last_ = std::move(at);
  }
  std::map<std::string, double> seen;                    // covered at the last look, since when
  std::map<std::string, std::pair<float, float>> last_;  // where each object was then

  mm::GameDriver& d_;
  std::ostringstream out_;
  mm::ScriptRunner runner_;
};

// Boxes that meet where the pictures do not, each as "what over what" on any screen.
const char* const kApart[] = {
    // The screwdriver at rest at the machine's edge: only its tip shows, right of the bundle.
    "screwDriver (picture) over cash,",
    // The purse the vending machine's coin button shows once the money is the child's own: its
    // amount is written on it, as a button's own words.
    "purseTxt (text) over coinButton,",
};

std::string report(const std::map<std::string, std::string>& faults) {
  std::string all;
  for (auto& [f, when] : faults) all += "\n  " + f + " (" + when + ")";
  return all;
}

// A stretch of play off the docs' walk: where it starts and what the child does there.
struct Detour {
  const char* scene;
  const char* script;  // a file under docs/, or the lines themselves
};

// The moments the walk does not reach: the dialogs, the wrong moves with their bubbles and
// crosses, the hints that come after idle seconds, and the parents' area with each panel.
const Detour kDetours[] = {
    // The exit question, the rate prompt and the grown-ups' gate behind its Yes.
    {"MainMenu",
     "wait 2\nwait 10\nback\nwait 1\ntap noButton\nwait 1\ntap rateButton\nwait 1\n"
     "tap rateLaterButton\nwait 1\ntap rateButton\nwait 1\ntap rateYesButton\nwait 1\nback\n"
     "wait 1\n"},
    // After three minutes of play a finished lesson's Next brings the house panel (the minutes
    // pass in one step: nothing is on the screen meanwhile but the menu).
    {"MainMenu", "frames 10860\nscene Statement\nwait 7.5\ntap nextButton\nwait 2\n"},
    {"Selection", "wait 10\n"},
    // The card left lying, the keys left alone, three digits and Enter, then a wrong PIN.
    {"AtmLogin",
     "wait 10\npress atm_card\nmove card_slot\nrelease\nwait 3\nwait 10\ntap key1\ntap key2\n"
     "tap key3\ntap keyEnter\nwait 2\ntap key4\ntap keyEnter\nwait 3\nwait 10\n"},
    {"AtmOptions", "wait 10\n"},
    {"WithDrawal", "wait 10\n"},
    {"FastCash", "wait 10\n"},
    {"FundsTransfer", "wait 10\ntap transferButton\nwait 10\n"},
    // The transfer's wrong moves: Enter too soon, Clear on an empty field, Cancel halfway, the
    // amount field tapped first, then a long still wait.
    {"FundsTransfer",
     "tap transferButton\nwait 1\ntap newPin\ntap key1\ntap key2\ntap keyEnter\nwait 2\n"
     "tap keyClear\ntap keyClear\ntap keyClear\nwait 1\ntap key3\ntap keyCancel\nwait 2\n"
     "tap RePin\nwait 1\ntap newPin\nwait 25\n"},
    // A wrong account for the bill.
    {"BillsMenu",
     "wait 10\ntap bill0\nwait 10\ntap newPin\ntap key9\ntap key9\ntap key9\ntap key9\n"
     "tap keyEnter\nwait 10\n"},
    // The two new PINs that do not match.
    {"PinChange", "shots/pin_mismatch.script"},
    {"PinChange", "wait 10\n"},
    // The star that only sounds, then OK with no coin, a number alone, and idle hints.
    {"VendingMenu", "wait 10\ntap rateButton\nwait 2\n"},
    {"Chocolate",
     "wait 10\ntap okButton\nwait 2\ntap A\ntap 1\ntap okButton\nwait 2\ntap coinButton\n"
     "wait 2.6\nwait 10\ntap 1\ntap okButton\nwait 10\ntap B\nwait 10\n"},
    // With the money steps on (the walk earned them) fast cash is pocket money: the day's
    // allowance taken, then more of it refused with its words, and a smaller amount as well.
    // After the machines, whose detours expect an empty purse.
    {"FastCash",
     "wait 2\ntap amount20\nwait 9\ntap nextButton\nwait 1\nscene FastCash\nwait 2\n"
     "tap amount20\nwait 3\nwait 10\ntap amount5\nwait 9\n"},
    // Past the gate, answered as a grown-up reads it: each panel.
    {"ParentsArea",
     "gate\nwait 1\ntap languageButton\nwait 1\ntap languageCloseButton\n"
     "wait 1\ntap privacyButton\nwait 1\ntap privacyCloseButton\nwait 1\ntap moneyButton\n"
     "wait 1\ntap moneyCloseButton\nwait 1\ntap childButton\nwait 1\ntap moreStepsButton\n"
     "wait 1\ntap pocketMoneyButton\nwait 1\ntap pocketMoneyCloseButton\nwait 1\n"
     "tap childCloseButton\nwait 1\ntap accessButton\nwait 1\ntap accessCloseButton\nwait 1\n"
     "tap resetButton\nwait 1\ntap resetKeepButton\nwait 1\n"},
    // The ads' consent panel a grown-up answers, and the privacy words behind it.
    {"AdTest",
     "wait 2\ntap declineButton\nwait 1\ntap privacyButton\nwait 1\ntap privacyOkButton\n"
     "wait 1\n"},
    // The gate answered wrong twice, so it asks to wait (last: the wait is kept).
    {"ParentsArea", "shots/parents_wait.script"},
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  EXPECT_TRUE(in) << p;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The script with the withdrawals' and the bill's amounts typed with `zeros` more.
std::string scaled(std::string script, const std::string& zeros) {
  for (const char* amount : {"tap key1\ntap key5\ntap key0\n", "tap key1\ntap key0\ntap key0\n"}) {
    const std::string from = std::string(amount) + "tap keyEnter\n";
    std::string to = amount;
    for (char z : zeros) to += std::string("tap key") + z + "\n";
    to += "tap keyEnter\n";
    for (size_t at = script.find(from); at != std::string::npos;
         at = script.find(from, at + to.size()))
      script.replace(at, from.size(), to);
  }
  return script;
}

// Plays the whole game from a fresh start, then each detour on the progress it left, and
// answers what lasted over a word or a target.
std::map<std::string, std::string> playEverything(const std::string& language,
                                                  const std::string& currency = "") {
  testing_support::TempDir dir;
  std::map<std::string, std::string> faults;
  auto open = [&](const char* scene) {
    auto d = std::make_unique<mm::GameDriver>(mm::GameDriver::Options{
        .game = app::game(), .dataDir = dir.path(), .scene = scene, .language = language});
    if (!currency.empty()) d->engine().money().setCurrency(currency);
    return d;
  };
  {
    auto d = open("MainMenu");
    Coverage c(*d);
    // The amounts the lessons type are in the currency's main unit times its scale (150 is
    // 15000 in yen), as the machine's hint asks for them.
    const std::string zeros(
        static_cast<size_t>(std::log10(d->engine().money().currency().scale) + 0.5), '0');
    for (auto* s : {"play_fresh_to_login.script", "play_login.script", "play_atm_lessons.script",
                    "play_vending.script", "play_pin_change.script"}) {
      std::istringstream in(scaled(readFile(kDocs / s), zeros));
      c.play(in);
    }
    faults.merge(c.faults);
  }
  for (const Detour& t : kDetours) {
    SCOPED_TRACE(std::string(t.scene) + ": " + t.script);
    auto d = open(t.scene);
    Coverage c(*d);
    std::istringstream lines(t.script);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with(".script")) {
        c.play(line);
      } else if (line == "gate") {
        std::istringstream keys;
        std::string typed;
        for (char digit : mm::test::readGate(mm::test::gateQuestion(*d), language))
          typed += std::string("tap gateKey") + digit + "\n";
        EXPECT_EQ(typed.size(), 6 * std::string("tap gateKey0\n").size()) << "the gate unread";
        keys.str(typed + "tap gateKeyOk\n");
        c.play(keys);
      } else {
        std::istringstream one(line);
        c.play(one);
      }
    }
    faults.merge(c.faults);
  }
  std::erase_if(faults, [](auto& f) {
    for (std::string_view apart : kApart)
      if (f.first.find(": " + std::string(apart)) != std::string::npos) return true;
    return false;
  });
  return faults;
}

class EveryLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLanguage, NothingCoversAWordOrATargetFromTheFirstScreenToTheLastMachine) {
  auto faults = playEverything(GetParam());
  EXPECT_TRUE(faults.empty()) << faults.size() << " covered:" << report(faults);
}

INSTANTIATE_TEST_SUITE_P(Coverage, EveryLanguage,
                         ::testing::ValuesIn(eng::Catalog::languagesIn(mm::findAssets() / "lang")));

// Money with long amounts: yen scaled a hundredfold, rupees grouped in lakhs, francs written
// with their code.
class EveryCurrency : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(EveryCurrency, NothingCoversAWordOrATargetInLongAmounts) {
  auto faults = playEverything(GetParam().second, GetParam().first);
  EXPECT_TRUE(faults.empty()) << faults.size() << " covered:" << report(faults);
}

INSTANTIATE_TEST_SUITE_P(Coverage, EveryCurrency,
                         ::testing::Values(std::pair{"JPY", "de"}, std::pair{"INR", "en"},
                                           std::pair{"CHF", "fr"}),
                         [](auto& i) { return std::string(i.param.first); });

// The most notes a pay-out lays side by side, the leftmost beside the home button.
TEST(Coverage, NothingCoversTheNotesOfTheWidestPayOut) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "WithDrawal"});
  GameManager::Instance()->IsCash = true;
  GameManager::Instance()->IsRecsipt = true;
  Coverage c(d);
  std::istringstream play("tap key5\ntap key5\ntap key0\ntap keyEnter\nwait 9\n");
  c.play(play);
  int notes = 0;
  for (auto* o : d.engine().allObjects())
    notes += (o->name() == "oneHundred" || o->name() == "fifty") && o->activeInHierarchy();
  EXPECT_EQ(notes, 6) << "five of 100 and one of 50";
  EXPECT_TRUE(c.faults.empty()) << c.faults.size() << " covered:" << report(c.faults);
}

}  // namespace

// Every tappable object of every screen is big enough for a small finger and far enough from
// its neighbours: at least 0.9 units on its short side, at least 0.15 apart, read from the
// script mode's `dump` (its `w` and `h`), as a test or a tool outside the game would.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "support/temp_dir.h"

namespace {

struct Target {
  std::string name;
  float l, r, b, t;
  const eng::GameObject* object;
};

// The tappable objects shown now: buttons that take taps, and the things a finger drags or
// taps (colliders that are not mere contact triggers).
std::vector<Target> tappable(mm::GameDriver& d) {
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  std::istringstream in("dump\n");
  runner.run(in);
  auto all = nlohmann::json::parse(out.str())["objects"];
  std::vector<Target> found;
  for (auto* o : d.engine().allObjects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    auto* b = o->GetComponent<eng::Button>();
    auto* c = o->GetComponent<eng::Collider>();
    const bool taps = (b && b->interactable) || (!b && c && c->enabled() && !c->isTrigger);
    if (!taps) continue;
    for (auto& j : all)
      if (j["name"] == o->name() && j.contains("w") &&
          std::abs(float(j["x"]) - o->position().x) < 1e-3f &&
          std::abs(float(j["y"]) - o->position().y) < 1e-3f) {
        const float w = j["w"], h = j["h"], x = j["x"], y = j["y"];
        found.push_back({o->name(), x - w / 2, x + w / 2, y - h / 2, y + h / 2, o});
        break;
      }
  }
  return found;
}

// Not up to the mark, each with its reason; anything else that falls short fails.
const char* const kNotYet[] = {
    // The developer-only panels, which no button of the game opens (only --scene does).
    "AdTest", "Samples"};

bool notYet(const std::string& fault) {
  for (const char* known : kNotYet)
    if (fault.rfind(known, 0) == 0) return true;
  return false;
}

float gap(const Target& a, const Target& b) {
  const float dx = std::max({a.l - b.r, b.l - a.r, 0.0f});
  const float dy = std::max({a.b - b.t, b.b - a.t, 0.0f});
  return std::max(dx, dy);
}

// Sizes of every target, and the gaps between them; with `group`, only pairs inside that group
// (a dialog or keypad shown over the screen) and with the home button, which stays reachable.
void check(mm::GameDriver& d, const std::string& when, std::vector<std::string>& faults,
           const eng::GameObject* group = nullptr) {
  auto targets = tappable(d);
  auto inGroup = [&](const Target& t) {
    if (!group) return true;
    if (t.name == "homeButton" || t.name == "speakerButton") return true;
    for (auto* o = t.object; o; o = o->parent())
      if (o == group) return true;
    return false;
  };
  std::erase_if(targets, [&](const Target& t) { return !inGroup(t); });
  for (size_t i = 0; i < targets.size(); ++i) {
    const auto& a = targets[i];
    if (std::min(a.r - a.l, a.t - a.b) < 0.9f - 1e-3f)
      faults.push_back(when + ": " + a.name + " is " + std::to_string(a.r - a.l) + " x " +
                       std::to_string(a.t - a.b));
    for (size_t k = i + 1; k < targets.size(); ++k)
      if (gap(a, targets[k]) < 0.15f - 1e-3f)
        faults.push_back(when + ": " + a.name + " and " + targets[k].name + " are " +
                         std::to_string(gap(a, targets[k])) + " apart");
  }
}

TEST(TargetSizes, EveryTappableObjectIsAtLeastPointNineAndPointOneFiveApart) {
  testing_support::TempDir dir;
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  d.engine().settings().SetInt("PolicyOff", 100);
  std::vector<std::string> faults;
  for (const auto& entry : d.engine().buildList()) {
    d.loadScene(entry.name);
    d.frames(2);
    check(d, entry.name, faults);
    // Each group the scene hides at first (keypads, dialogs, next buttons), on its own.
    std::vector<eng::GameObject*> hidden;
    for (auto* o : d.engine().scene()->roots())
      if (!o->activeSelf()) hidden.push_back(o);
    for (auto* o : hidden) {
      o->SetActive(true);
      check(d, entry.name + " with " + o->name(), faults, o);
      o->SetActive(false);
    }
  }
  std::erase_if(faults, notYet);
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  std::ostringstream all;
  for (const auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " targets too small or too close:" << all.str();
}

}  // namespace

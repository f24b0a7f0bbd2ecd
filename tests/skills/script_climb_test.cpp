// The real program in the script mode, played as a child climbs the money steps: a fresh child
// pays treats at the chocolate machine with right answers from counting coins up to checking
// the change, steps back after two mistakes in a row and climbs again. What the child sees
// (prices, coins, handfuls) is read from the screen, never from the game's insides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "game/shell/MoneyLedger.h"
#include "game/shell/SkillSteps.h"
#include "reliability/child_process.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {

constexpr money::Amount kOpening = 600000, kPurse = 30000;

class Climb {
 public:
  explicit Climb(const std::string& dir)
      : game_({MM_GAME_BINARY, "--headless", "--data-dir", dir, "--seed", "5", "--script", "-"}) {}

  // One answer line of the script mode that begins with `prefix`.
  json ask(const std::string& command, const std::string& prefix) {
    game_.send(command + "\n");
    std::vector<std::string> seen;
    EXPECT_TRUE(game_.waitFor(prefix, 60, seen)) << command;
    return seen.empty() ? json() : json::parse(seen.back(), nullptr, false);
  }
  void play(const std::string& commands) { game_.send(commands); }

  // The objects on screen by their path.
  std::map<std::string, json> screen() {
    std::map<std::string, json> out;
    const json all = ask("dump", "{\"objects\"");
    for (auto& o : all.value("objects", json::array()))
      if (o.value("active", false)) {
        const std::string parent = o.value("path", "");
        out[(parent.empty() ? "" : parent + "/") + o.value("name", "")] = o;
      }
    return out;
  }
  json prefs() { return ask("prefs", "{\"prefs\"")["prefs"]; }
  skills::Record steps() {
    skills::Record r;
    const std::string stored = prefs().value("skills.vending", "");
    EXPECT_TRUE(stored.empty() || skills::decode(stored, r)) << stored;
    return r;
  }

 private:
  reliability::ChildProcess game_;
};

// "€4.30" -> 430: the amounts the child reads, in euros as English writes them.
money::Amount cents(const std::string& shown) {
  std::string digits;
  for (char c : shown)
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  EXPECT_FALSE(digits.empty()) << "no amount in '" << shown << "'";
  if (digits.empty()) return 0;
  return static_cast<money::Amount>(std::stod(digits) * 100 + 0.5);
}

std::string textAt(std::map<std::string, json>& on, const std::string& path) {
  auto it = on.find(path);
  return it == on.end() ? "" : it->second.value("text", "");
}

const std::string kTake = "tap okButton\nwait 2.1\npress -0.56 -2.94\nrelease\nwait 5.1\n";

// Picks A1 and pays it as a child who can: the fewest coins, or the bigger coin and the right
// handful of change. The price paid.
money::Amount buyRight(Climb& c) {
  c.play("scene Chocolate\nwait 0.5\n");
  auto on = c.screen();
  const money::Amount price = cents(textAt(on, "priceA1"));
  std::vector<std::pair<money::Amount, int>> coins;
  for (int i = 0; i < 5; ++i) {
    const std::string label = textAt(on, "purseCoin" + std::to_string(i) + "/label");
    if (!label.empty()) coins.push_back({cents(label), i});
  }
  EXPECT_FALSE(coins.empty());
  if (coins.empty()) return 0;
  c.play("tap A\ntap 1\n");
  if (coins.size() == 1 && coins[0].first > price) {
    // The change step: one bigger coin, then the handful that is the change.
    c.play("press purseCoin0\nmove coinSlot\nrelease\nwait 1.2\ntap okButton\nwait 0.5\n");
    auto dropped = c.screen();
    int right = -1;
    for (int h = 0; h < 3; ++h) {
      money::Amount sum = 0;
      for (int k = 0; k < 6; ++k) {
        const std::string v = textAt(
            dropped, "handful" + std::to_string(h) + "/piece" + std::to_string(k) + "/value");
        if (!v.empty()) sum += cents(v);
      }
      if (sum == coins[0].first - price) right = h;
    }
    EXPECT_GE(right, 0) << "no handful is the change of " << price;
    c.play("press handful" + std::to_string(right) + "\nmove coinButton\nrelease" +
           "\nwait 2.1\npress -0.56 -2.94\nrelease\nwait 5.1\n");
    return price;
  }
  money::Amount due = price;
  for (auto it = coins.rbegin(); it != coins.rend(); ++it)
    while (due >= it->first) {
      c.play("press purseCoin" + std::to_string(it->second) + "\nmove coinSlot\nrelease\nwait 1\n");
      due -= it->first;
    }
  EXPECT_EQ(due, 0) << "the coins cannot pay " << price;
  c.play(kTake);
  return price;
}

}  // namespace

TEST(ScriptClimb, AFreshChildClimbsFromCountingToChangeAndStepsBackAfterTwoMistakes) {
  testing_support::TempDir dir;
  ::setenv("MM_TODAY", "2027-01-04", 1);
  std::ofstream(dir.path() / "settings.json")
      << R"({"currency":"EUR","language":"en","lvl9":"true","lvl10":"true","unlock":1,)"
      << R"("PolicyOff":"true","ledger.EUR":"0|open:o:)" << kOpening << ":20000 w1:w:" << kPurse
      << ":20000\"}\n";
  Climb c(dir.path().string());
  money::Amount spent = 0;
  auto climbTo = [&](int step) {
    for (int n = 0; n < 12 && c.steps().step < step; ++n) spent += buyRight(c);
    ASSERT_EQ(c.steps().step, step);
  };
  climbTo(1);  // three right at counting
  climbTo(2);  // three right up to 10
  // Two mistakes in a row at the step up to 20 (OK with nothing paid): one step back, and the
  // treat is still there to pay.
  c.play(
      "scene Chocolate\nwait 0.5\ntap A\ntap 1\ntap okButton\nwait 0.3\ntap okButton\nwait 0.3\n");
  EXPECT_EQ(c.steps().step, 1);
  climbTo(2);
  climbTo(3);
  climbTo(4);
  const auto before = c.steps();
  spent += buyRight(c);
  EXPECT_EQ(c.steps().step, 4);
  EXPECT_GT(c.steps().reached.count(4), 0u);
  EXPECT_EQ(before.task.step, 4);
  // Every treat was paid once, from the purse; the account is untouched by the shop.
  const auto money = money::replay(c.prefs().value("ledger.EUR", ""), {100000 * 100});
  EXPECT_EQ(money.purse, kPurse - spent);
  EXPECT_EQ(money.account, kOpening - kPurse);
  ::unsetenv("MM_TODAY");
}

// The short soak: a small child at every scene of the game for about 10^5 events, on both
// builds (the sanitizer one turns any memory fault, leak or undefined behaviour into a crash
// that names the seed and event). The long soak is tools/soak/README.md.
#include "soak.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

std::string report(const mm::SoakOptions& o, const mm::SoakResult& r) {
  if (!r.failure) return "held";
  return "seed " + std::to_string(o.seed) + " event " + std::to_string(r.failure->event) + " in " +
         r.failure->scene + ": " + r.failure->what +
         "\n  replay: " + mm::replayCommand(o, *r.failure);
}

}  // namespace

// One test a seed, so that the suite runs them side by side: on the sanitizer build a seed
// takes about a minute.
class Soak : public testing::TestWithParam<unsigned long long> {};

TEST_P(Soak, ASmallChildAtEverySceneNeverBreaksTheGameOrItsProgress) {
  mm::SoakOptions o;
  o.seed = GetParam();
  o.events = 25000;
  auto r = mm::runSoak(o);
  ASSERT_FALSE(r.failure) << report(o, r);
  EXPECT_EQ(r.events, o.events);
  // The soak is only worth its time if it gets everywhere and deep enough to earn progress.
  for (auto& name : {"MainMenu", "Selection", "AtmLogin", "AtmOptions", "WithDrawal", "BillsMenu",
                     "FastCash", "FundsTransfer", "BalanceInquiry", "PinChange", "VendingMenu",
                     "Chocolate", "CupCake", "Food"})
    EXPECT_GT(r.sceneEntries[name], 0) << name << " was never entered";
  EXPECT_GE(r.progress.size(), 3u);
}

// Four seeds of 25 000 events: 10^5 events in all.
INSTANTIATE_TEST_SUITE_P(FourSeeds, Soak, testing::Values(101ull, 202ull, 303ull, 404ull));

// A child who has finished every lesson reaches every scene by play and keeps every key the
// whole time (lessons that a random child never finishes write keys it never earns).
TEST(SoakFinishedGame, EveryProgressKeyStaysWhileTheChildPlaysOn) {
  mm::SoakOptions o;
  o.seed = 505;
  o.events = 25000;
  o.finishedGame = true;
  auto r = mm::runSoak(o);
  ASSERT_FALSE(r.failure) << report(o, r);
  EXPECT_EQ(r.events, o.events);
  EXPECT_EQ(r.progress, (std::vector<std::string>{"lvl2", "lvl3", "lvl4", "lvl5", "lvl6", "lvl7",
                                                  "lvl8", "lvl9", "lvl10", "unlock"}));
  EXPECT_GT(r.restarts, 0);
}

// The same child kept at the grown-ups' gate: it tries answers (two before each cool-down)
// and never gets past; a pass would be a fault of the run. The long run (10^6 events) is in
// tools/soak/README.md.
TEST(SoakAtTheGate, ARandomChildNeverPassesTheGrownUpsGate) {
  mm::SoakOptions o;
  o.seed = 606;
  o.events = 20000;
  o.stayIn = "ParentsArea";
  auto r = mm::runSoak(o);
  ASSERT_FALSE(r.failure) << report(o, r);
  EXPECT_EQ(r.events, o.events);
  // It did reach the OK key with six digits typed, again and again.
  EXPECT_GT(r.gateTries, 20);
}

namespace {
// A scene with a fault of the kind the soak looks for: every visit keeps more objects
// across loads, so the game grows for as long as the child plays.
class Hoarder : public eng::Component {
 public:
  void Start() override {
    for (int i = 0; i < 8; ++i) {
      auto* o = gameObject().engine().create("hoard");
      gameObject().engine().DontDestroyOnLoad(o);
    }
  }
};

void addHoarder(eng::Engine& e) {
  e.addScene("Hoarder", [](eng::Scene& s) { s.create("hoarder")->AddComponent<Hoarder>(); });
}
}  // namespace

TEST(SoakChecks, AFaultIsReportedWithTheEventThatReplaysIt) {
  mm::SoakOptions o;
  o.seed = 7;
  o.events = 20000;
  o.onBoot = addHoarder;
  o.restartPerMille = 0;
  auto first = mm::runSoak(o);
  ASSERT_TRUE(first.failure) << "the soak missed objects piling up across visits";
  EXPECT_NE(first.failure->what.find("pile up"), std::string::npos) << first.failure->what;

  // The replay stops at that event and fails there again, the same way.
  o.replayUntil = first.failure->event;
  std::vector<std::string> trace;
  o.traceFrom = first.failure->event - 2;
  o.trace = [&](long, const std::string& what) { trace.push_back(what); };
  auto again = mm::runSoak(o);
  ASSERT_TRUE(again.failure);
  EXPECT_EQ(again.failure->event, first.failure->event);
  EXPECT_EQ(again.failure->frame, first.failure->frame);
  EXPECT_EQ(again.failure->what, first.failure->what);
  EXPECT_FALSE(trace.empty());
  EXPECT_EQ(
      mm::replayCommand(o, *again.failure),
      "mm-soak --seed 7 --events 20000 --replay-until " + std::to_string(first.failure->event));
}

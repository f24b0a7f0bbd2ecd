// Start is never called for a component whose object is already on its way out.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {
struct Counted : eng::Component {
  int* starts;
  explicit Counted(int* s) : starts(s) {}
  void Start() override { ++*starts; }
};
}  // namespace

TEST(StartOfDoomedObjects, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  // Destroyed while its scene is built (an ads manager copy that removes itself) or in the
  // same frame step as it was made: either way its components never see a Start.
  struct Case {
    const char* when;
    bool duringBuild;
  };
  for (const Case& c : {Case{"while the scene is built", true}, Case{"in a frame step", false}}) {
    eng::Engine e({{}, {}, 1});
    int starts = 0, keptStarts = 0;
    e.addScene("S", [&](eng::Scene& s) {
      s.create("kept")->AddComponent<Counted>(&keptStarts);
      if (c.duringBuild) {
        auto* o = s.create("doomed");
        o->AddComponent<Counted>(&starts);
        e.Destroy(o);
      }
    });
    e.loadSceneNow("S");
    if (!c.duringBuild) {
      auto* o = e.create("doomed");
      o->AddComponent<Counted>(&starts);
      e.Destroy(o);
    }
    e.step(1.0 / 60);
    e.step(1.0 / 60);
    EXPECT_EQ(starts, 0) << c.when;
    EXPECT_EQ(keptStarts, 1) << c.when;
    EXPECT_EQ(e.FindAny("doomed"), nullptr) << c.when;
  }
}

// What comes over any screen draws above all of that screen: the rate prompt above the
// screen's own pieces and dialogs, a house panel above everything else. A screen piece given
// an order outside its band would show through them (or take their taps' place on screen).
#include <sstream>

#include "engine/game_object.h"
#include "frontends/render/draw_list.h"
#include "platform/ads/house_ads.h"
#include "platform/rate/rate_prompt.h"
#include "shell_fixture.h"

namespace {

const eng::GameObject* rootOf(const eng::GameObject* o) {
  while (o->parent()) o = o->parent();
  return o;
}

// Each piece drawn above the first piece of `overlay` that is neither part of it nor above
// everything by design (`alsoAbove`), named with its order.
std::vector<std::string> drawnOver(eng::Engine& e, const eng::GameObject* overlay,
                                   const std::function<bool(const eng::GameObject*)>& alsoAbove) {
  std::vector<std::string> faults;
  bool overlaySeen = false;
  for (const auto& item : render::buildDrawList(e).items) {
    const auto* root = rootOf(item.object);
    if (root == overlay) {
      overlaySeen = true;
    } else if (overlaySeen && !alsoAbove(root)) {
      faults.push_back(item.object->name() + " (" + std::to_string(item.order) + ")");
    }
  }
  if (!overlaySeen) faults.push_back("nothing of " + overlay->name() + " drawn");
  return faults;
}

}  // namespace

class DrawingBands : public mm::test::GameTest {
 protected:
  void SetUp() override {
    stored("PolicyOff", 100);
    open();
    d().frames(3);
  }
  // Shows the scene's hidden groups too (dialogs, keypads, loading panels), as they would
  // come up while the prompt or a panel is open.
  void openWithEverything(const std::string& scene) {
    d().loadScene(scene);
    d().frames(2);
    for (auto* o : engine().scene()->roots())
      if (!o->activeSelf()) o->SetActive(true);
    d().frames(1);
  }
  bool ofScene(const eng::GameObject* root) const {
    const auto& roots = driver->engine().scene()->roots();
    return std::find(roots.begin(), roots.end(), root) != roots.end();
  }
};

TEST_F(DrawingBands, TheRatePromptAndTheHousePanelsDrawAboveEveryScreen) {
  ads::HouseAdsSdk houseAds;
  std::ostringstream faults;
  for (const auto& entry : engine().buildList()) {
    openWithEverything(entry.name);

    rate::prompt().Show(nullptr);
    d().frames(1);
    const auto* prompt = d().find("ratePrompt");
    ASSERT_NE(prompt, nullptr) << entry.name;
    // Only what is kept across screens (the banner) may stay above the prompt.
    for (const auto& f : drawnOver(engine(), prompt, [&](auto* r) { return !ofScene(r); }))
      faults << "\n  " << entry.name << ": " << f << " over the rate prompt";
    ASSERT_TRUE(d().tap("rateLaterButton")) << entry.name;
    d().frames(1);

    auto panel = houseAds.CreateInterstitialAd("");
    panel->LoadAd({});
    houseAds.drainNotifications();
    panel->Show();
    d().frames(1);
    const auto* shown = d().find("houseInterstitial");
    ASSERT_NE(shown, nullptr) << entry.name;
    for (const auto& f : drawnOver(engine(), shown, [](auto*) { return false; }))
      faults << "\n  " << entry.name << ": " << f << " over the house panel";
    panel->Destroy();
    d().frames(1);
  }
  EXPECT_EQ(faults.str(), "");
}

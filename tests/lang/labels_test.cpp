// Every word on every screen comes from the catalog, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "platform/rate/rate_prompt.h"
#include "support/game_options.h"

namespace {

// Screens for the developers only, which no child or parent sees.
const std::set<std::string> kDeveloperScenes{"Showcase", "AdTest", "Samples"};

bool hasWords(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
}

TEST(Labels, EveryWordOnEveryScreenIsACatalogMessage) {
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    auto o = mm::test::options();
    o.language = lang;
    mm::GameDriver game(o);
    const auto scenes = game.engine().buildList();
    // The languages' names are each in its own language (from its own catalog), whatever the
    // game speaks now, so anyone finds theirs.
    std::set<std::string> names;
    for (const auto& code : game.engine().catalog().languages())
      names.insert(*game.engine().catalog().find(code, "language.name"));
    size_t messages = 0;
    for (const auto& entry : scenes) {
      if (kDeveloperScenes.count(entry.name)) continue;
      game.loadScene(entry.name);
      game.wait(1.0);
      for (auto* o : game.engine().allObjects()) {
        auto* t = o->GetComponent<eng::TextLabel>();
        if (!t || o->destroyed()) continue;
        if (hasWords(t->text) && !names.count(t->text)) {
          EXPECT_FALSE(t->messageId.empty())
              << entry.name << ": '" << o->name() << "' shows '" << t->text << "' from no message";
        }
        if (!t->messageId.empty()) {
          ++messages;
          EXPECT_EQ(t->text, game.engine().catalog().text(t->messageId, t->messageArgs))
              << entry.name << "/" << o->name();
        }
      }
    }
    EXPECT_GT(messages, 150u) << lang;
    for (const auto& line : game.engine().log().all())
      EXPECT_EQ(line.find("is missing in"), std::string::npos) << lang << ": " << line;
  }
}

// Every label with words fits its room in every language: shrunk to no less than its floor,
// wrapped where it may wrap, no line wider than its room, no more lines than its height holds.
// Looked at when the screen opens and again once its timed steps have run.
TEST(Labels, EveryLabelFitsItsRoomInEveryLanguage) {
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    auto o = mm::test::options();
    o.language = lang;
    mm::GameDriver game(o);
    const auto* fonts = game.engine().fonts();
    ASSERT_TRUE(fonts);
    size_t checked = 0;
    auto check = [&](const std::string& where) {
      for (auto* obj : game.engine().allObjects()) {
        auto* t = obj->GetComponent<eng::TextLabel>();
        if (!t || obj->destroyed() || t->messageId.empty() || t->text.empty()) continue;
        ++checked;
        const auto& fit = t->fitted(*fonts);
        const auto room = t->room();
        EXPECT_TRUE(fit.fits) << lang << " " << where << ": '" << obj->name() << "' ("
                              << t->messageId << ") needs " << fit.width << " x " << fit.height
                              << " at size " << fit.fontSize << ", has " << room.x << " x "
                              << room.y << ": \"" << t->text << "\"";
      }
    };
    for (const auto& entry : std::vector(game.engine().buildList())) {
      if (kDeveloperScenes.count(entry.name)) continue;
      game.loadScene(entry.name);
      check(entry.name);
      game.wait(8);
      check(entry.name + " later");
    }
    game.loadScene("MainMenu");
    rate::prompt().Show(nullptr);
    game.frames(1);
    check("rate prompt");
    EXPECT_GT(checked, 300u);
  }
}

}  // namespace

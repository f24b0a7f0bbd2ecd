// Every word on every screen comes from the catalog, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/engine.h"
#include "platform/headless/game_driver.h"
#include "support/game_options.h"

namespace {

// Screens for the developers only, which no child or parent sees.
const std::set<std::string> kDeveloperScenes{"Showcase", "AdTest", "Samples"};

bool hasWords(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
}

TEST(Labels, EveryWordOnEveryScreenIsACatalogMessage) {
  for (const auto& lang : eng::Catalog::languages()) {
    auto o = mm::test::options();
    o.language = lang;
    mm::GameDriver game(o);
    const auto scenes = game.engine().buildList();
    size_t messages = 0;
    for (const auto& entry : scenes) {
      if (kDeveloperScenes.count(entry.name)) continue;
      game.loadScene(entry.name);
      game.wait(1.0);
      for (auto* o : game.engine().allObjects()) {
        auto* t = o->GetComponent<eng::TextLabel>();
        if (!t || o->destroyed()) continue;
        if (hasWords(t->text)) {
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

}  // namespace

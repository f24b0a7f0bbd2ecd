// A scene builder that leaves a declared reference unset gets an error line naming the scene
// and the field; a pass that never settles says so instead of stopping quietly.
#include "engine/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine_fixture.h"

namespace {

class Wired : public eng::Component {
 public:
  eng::GameObject* panel = nullptr;
  std::vector<eng::GameObject*> keys;
  void declareReferences(eng::References& r) const override {
    r.require("panel", panel);
    r.require("keys", keys);
  }
};

// Each start attaches another, for ever.
class Breeder : public eng::Component {
 public:
  void Start() override { gameObject().AddComponent<Breeder>(); }
};

// Each removal marks another.
class Chain : public eng::Component {
 public:
  void OnDestroy() override {
    auto* next = gameObject().AddComponent<Chain>();
    gameObject().RemoveComponent(next);
  }
};

bool logged(eng::Engine& e, const std::string& part) {
  const auto& errors = e.log().errors();
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST_F(EngineTest, AReferenceTheBuilderLeftUnsetIsAnErrorNamingTheSceneAndTheField) {
  build = [](eng::Scene& s) {
    auto* full = s.create("full")->AddComponent<Wired>();
    full->panel = s.create("panel");
    full->keys = {s.create("key0")};
    auto* holes = s.create("holes")->AddComponent<Wired>();
    holes->keys = {s.create("key0"), nullptr};
  };
  load();
  const auto& errors = engine->log().errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Scene \"Test\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"holes\" has no panel"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("has no keys[1]"), std::string::npos) << errors[1];
}

TEST_F(EngineTest, AStartOrRemovalPassThatNeverSettlesLogsItsRoundLimit) {
  build = [](eng::Scene& s) { s.create("breeder")->AddComponent<Breeder>(); };
  load();
  frames(1);
  EXPECT_TRUE(logged(*engine, "Start pass stopped after 64 rounds"));

  engine = std::make_unique<eng::Engine>(eng::EngineConfig{{}, {}, 42});
  engine->addScene("Test", [](eng::Scene& s) { s.create("chain")->AddComponent<Chain>(); });
  engine->loadSceneNow("Test");
  frames(1);
  engine->Find("chain")->RemoveComponent<Chain>();
  frames(1);
  EXPECT_TRUE(logged(*engine, "Removal pass stopped after 64 rounds"));
}

}  // namespace

// Every scene of the build list comes out of its builder wired whole: a reference that a
// controller declares and its builder forgets is an error line, and any error line of a scene
// fails these tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/card/login_t.h"
#include "game/media/KeyGlow.h"
#include "game/shell/finalControoler.h"
#include "game/vending/vendingMenuController_t.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "support/game_test.h"

namespace {

// Fails the test once for each error line of the run after the first `seen` ones.
void expectNoErrorLines(eng::Engine& e, const std::string& where, size_t seen = 0) {
  const auto& errors = e.log().errors();
  for (size_t i = seen; i < errors.size(); ++i)
    ADD_FAILURE() << where << " wrote the error line: " << errors[i];
}

class Wiring : public mm::test::GameTest {
 protected:
  std::vector<std::string> buildList() {
    open("Showcase");
    std::vector<std::string> names;
    for (const auto& entry : engine().buildList()) names.push_back(entry.name);
    return names;
  }
};

TEST_F(Wiring, EverySceneOpenedOnItsOwnRunsTwoSecondsWithoutAnErrorLine) {
  auto scenes = buildList();
  ASSERT_GE(scenes.size(), 18u);
  for (const auto& name : scenes) {
    open(name);
    ASSERT_EQ(d().sceneName(), name);
    d().wait(2);
    expectNoErrorLines(engine(), "scene \"" + name + "\" opened on its own");
  }
}

// As the game goes: the first scene leaves its ads manager to all the others.
TEST_F(Wiring, EverySceneLoadedInOneRunAfterTheFirstWritesNoErrorLine) {
  auto scenes = buildList();
  open();
  for (const auto& name : scenes) {
    const size_t seen = engine().log().errors().size();
    engine().loadSceneNow(name);
    d().wait(2);
    expectNoErrorLines(engine(), "scene \"" + name + "\" after the ones before it", seen);
  }
}

// The first component of type T in the scene being built.
template <class T>
T* inScene(eng::Scene& s) {
  std::function<T*(eng::GameObject*)> search = [&](eng::GameObject* o) -> T* {
    if (auto* c = o->GetComponent<T>()) return c;
    for (auto* child : o->children())
      if (auto* c = search(child)) return c;
    return nullptr;
  };
  for (auto* root : s.roots())
    if (auto* c = search(root)) return c;
  return nullptr;
}

struct Forgotten {
  const char* scene;
  std::function<void(eng::Scene&)> forget;  // undoes one wire of the real builder
  const char* line;                         // the one error line that must result
};

TEST_F(Wiring, ARealBuilderWithOneWireRemovedWritesExactlyTheLineNamingIt) {
  const std::vector<Forgotten> cases = {
      {"AtmLogin", [](eng::Scene& s) { inScene<login_t>(s)->padButton = nullptr; },
       "Scene \"AtmLogin\": login_t on \"controller\" has no padButton set by its builder"},
      {"AtmLogin", [](eng::Scene& s) { inScene<KeyGlow>(s)->nextKey = nullptr; },
       "Scene \"AtmLogin\": KeyGlow on \"keyGlow\" has no nextKey set by its builder"},
      {"WithDrawal", [](eng::Scene& s) { inScene<withDrawlController_t>(s)->screws[2] = nullptr; },
       "Scene \"WithDrawal\": withDrawlController_t on \"controller\" has no screws[2] set by its "
       "builder"},
      {"VendingMenu",
       [](eng::Scene& s) { inScene<vendingMenuController_t>(s)->vendingButtons.clear(); },
       "Scene \"VendingMenu\": vendingMenuController_t on \"controller\" has no vendingButtons "
       "set by its builder"},
      {"MainMenu", [](eng::Scene& s) { inScene<finalControoler>(s)->policy = nullptr; },
       "Scene \"MainMenu\": finalControoler on \"finalControoler\" has no policy set by its "
       "builder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    open("Showcase");
    eng::SceneBuilder real;
    for (const auto& entry : engine().buildList())
      if (entry.name == c.scene) real = entry.build;
    ASSERT_TRUE(real);
    // Registered under the real name, so that the controllers behave as in their own scene.
    engine().addScene(c.scene, [&](eng::Scene& s) {
      real(s);
      c.forget(s);
    });
    const int index = static_cast<int>(engine().buildList().size()) - 1;
    ASSERT_TRUE(engine().loadSceneNow(index));
    EXPECT_EQ(engine().log().errors(), std::vector<std::string>{c.line});
    // And the test over every scene would fail on it.
    EXPECT_NONFATAL_FAILURE(expectNoErrorLines(engine(), c.scene), "has no");
  }
}

}  // namespace

// Frame order, component lifetime, timed routines and delayed calls.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
std::vector<std::string> trace;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag(std::move(tag)) {}
  void Start() override { trace.push_back(tag + ":start"); }
  void Update() override { trace.push_back(tag + ":update"); }
  void OnDestroy() override { trace.push_back(tag + ":destroy"); }
  std::string tag;
};

// Says when it wakes and starts, by its object's name (a copy keeps the name).
class Waker : public Copyable<Waker> {
 public:
  void Awake() override { trace.push_back(gameObject().name() + ":awake"); }
  void Start() override { trace.push_back(gameObject().name() + ":start"); }
};

class Timeline : public Component {
 public:
  std::vector<std::pair<std::string, double>> marks;
  Routine run() {
    mark("begin");
    co_await wait(0.7);
    for (int k = 0; k < 3; ++k) {
      mark("note");
      co_await wait(2.0);
    }
    mark("end");
  }
  void mark(const std::string& what) { marks.push_back({what, gameObject().engine().time()}); }
};
}  // namespace

TEST_F(EngineTest, ComponentsStartBeforeTheirFirstUpdateAndGoAtTheEndOfTheFrame) {
  trace.clear();
  GameObject* obj = nullptr;
  build = [&](Scene& s) {
    obj = s.create("thing");
    obj->AddComponent<Recorder>("a");
  };
  load();
  frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "a:update"}));

  // Removal: GetComponent forgets it at once; it still goes only at the end of the frame.
  trace.clear();
  auto* b = obj->AddComponent<Recorder>("b");
  obj->RemoveComponent(b);
  EXPECT_EQ(obj->GetComponent<Recorder>()->tag, "a");
  frames(1);
  // "b" was removed before its first frame, so it never started.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:update", "b:destroy"}));

  trace.clear();
  engine->Destroy(obj);
  EXPECT_EQ(engine->Find("thing"), nullptr);
  frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:destroy"}));
}

TEST_F(EngineTest, AComponentOnAHiddenObjectStartsWhenTheObjectIsShown) {
  trace.clear();
  GameObject* obj = nullptr;
  build = [&](Scene& s) {
    obj = s.create("hidden");
    obj->AddComponent<Recorder>("h");
    obj->SetActive(false);
  };
  load();
  frames(2);
  EXPECT_TRUE(trace.empty());
  obj->SetActive(true);
  frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"h:start", "h:update"}));
}

TEST_F(EngineTest, AwakeRunsOnceAsAComponentIsAttachedAndBeforeItsStart) {
  trace.clear();
  GameObject* obj = nullptr;
  build = [&](Scene& s) {
    obj = s.create("thing");
    obj->AddComponent<Waker>();
    trace.push_back("builder goes on");
    auto* hidden = s.create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Waker>();
  };
  load();
  EXPECT_EQ(trace, (std::vector<std::string>{"thing:awake", "builder goes on", "hidden:awake"}));
  trace.clear();
  frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"thing:start"}));

  // A copy is a new component: it wakes at once and starts with the next frame.
  trace.clear();
  engine->Instantiate(obj, {1, 0, 0});
  EXPECT_EQ(trace, (std::vector<std::string>{"thing:awake"}));
  frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"thing:awake", "thing:start"}));
}

// Controllers look a component up again in the same frame they remove it (a drag swapped for
// another, a collider taken off), so the lookup must not hand back the one on its way out.
TEST_F(EngineTest, GetComponentSkipsAComponentMarkedForRemovalAtOnce) {
  trace.clear();
  GameObject* obj = nullptr;
  build = [&](Scene& s) { obj = s.create("thing"); };
  load();
  auto* first = obj->AddComponent<Recorder>("first");
  auto* second = obj->AddComponent<Recorder>("second");
  frames(1);

  obj->RemoveComponent(first);
  EXPECT_EQ(obj->GetComponent<Recorder>(), second);
  EXPECT_EQ(obj->GetComponents<Recorder>(), (std::vector<Recorder*>{second}));
  obj->RemoveComponent<Recorder>();
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr) << "both are on their way out";
  EXPECT_TRUE(obj->GetComponents<Recorder>().empty());
  EXPECT_EQ(obj->components().size(), 2u) << "they still go only at the end of the frame";
  frames(1);
  EXPECT_TRUE(obj->components().empty());
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, RoutineWaitsChainFromTheirDueTimeSoTimelinesDoNotDrift) {
  Timeline* t = nullptr;
  build = [&](Scene& s) { t = s.create("timeline")->AddComponent<Timeline>(); };
  load();
  frames(1);
  t->StartCoroutine(t->run());
  double start = engine->time();
  ASSERT_EQ(t->marks.size(), 1u);  // ran to its first wait at once
  frames(60 * 8);
  ASSERT_EQ(t->marks.size(), 5u);
  const double expected[] = {0, 0.7, 2.7, 4.7, 6.7};
  for (size_t i = 0; i < 5; ++i) {
    // Each step comes in the first frame whose time reaches it.
    EXPECT_GE(t->marks[i].second - start, expected[i] - 1e-6) << i;
    EXPECT_LT(t->marks[i].second - start, expected[i] + 1.0 / 60 + 1e-6) << i;
  }
}

TEST_F(EngineTest, ALongStallResumesARoutineOncePerFrameAndItCatchesUp) {
  Timeline* t = nullptr;
  build = [&](Scene& s) { t = s.create("timeline")->AddComponent<Timeline>(); };
  load();
  frames(1);
  t->StartCoroutine(t->run());
  frames(1, 10.0);  // a stall longer than the whole timeline
  EXPECT_EQ(t->marks.size(), 2u);
  frames(3);
  EXPECT_EQ(t->marks.size(), 5u);
}

TEST_F(EngineTest, RoutinesAndDelayedCallsEndWithTheirOwner) {
  Timeline* t = nullptr;
  int calls = 0;
  build = [&](Scene& s) { t = s.create("timeline")->AddComponent<Timeline>(); };
  load();
  frames(1);
  t->StartCoroutine(t->run());
  t->Invoke([&] { ++calls; }, 0.5);
  EXPECT_EQ(engine->routineCount(), 2u);
  engine->Destroy(&t->gameObject());
  frames(120);
  EXPECT_EQ(engine->routineCount(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(EngineTest, ADelayedCallRunsOnceWhenItsTimeComes) {
  Timeline* t = nullptr;
  int calls = 0;
  build = [&](Scene& s) { t = s.create("timeline")->AddComponent<Timeline>(); };
  load();
  t->Invoke([&] { ++calls; }, 2.0);
  frames(119);
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
  frames(200);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, SceneLoadsHappenAfterTheFrameAndTheLastRequestWins) {
  build = [&](Scene& s) { s.create("inTest"); };
  buildOther = [&](Scene& s) { s.create("inOther"); };
  load();
  engine->LoadScene("Other");
  engine->LoadScene("Test");
  EXPECT_EQ(engine->sceneName(), "Test");
  frames(1);
  EXPECT_EQ(engine->sceneName(), "Test");
  engine->LoadScene(1);
  frames(1);
  EXPECT_EQ(engine->sceneName(), "Other");
  EXPECT_NE(engine->Find("inOther"), nullptr);
  EXPECT_EQ(engine->Find("inTest"), nullptr);
}

TEST_F(EngineTest, AnUnknownSceneLogsOneErrorAndTheSceneRunsOn) {
  build = [&](Scene& s) { s.create("inTest"); };
  load();
  engine->log().take();
  engine->LoadScene("Nowhere");
  engine->LoadScene(99);
  engine->LoadScene(-1);
  frames(1);
  EXPECT_EQ(engine->sceneName(), "Test");
  EXPECT_NE(engine->Find("inTest"), nullptr);
  EXPECT_EQ(engine->log().take().size(), 3u);
}

TEST_F(EngineTest, ObjectsKeptAcrossLoadsSurviveAndAreFound) {
  GameObject* keeper = nullptr;
  build = [&](Scene& s) {
    keeper = s.create("keeper");
    engine->create("child", keeper);
    engine->DontDestroyOnLoad(keeper);
  };
  load();
  engine->LoadScene("Other");
  frames(2);
  EXPECT_EQ(engine->Find("keeper"), keeper);
  EXPECT_NE(engine->Find("child"), nullptr);
  EXPECT_EQ(keeper->child(0)->name(), "child");
}

TEST_F(EngineTest, FindSkipsInactiveObjectsButFindAnyDoesNot) {
  build = [&](Scene& s) {
    auto* parent = s.create("parent");
    s.create("x", parent);
    s.create("x")->SetActive(true);
    parent->SetActive(false);
  };
  load();
  auto* found = engine->Find("x");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->parent(), nullptr);
  EXPECT_NE(engine->FindAny("x")->parent(), nullptr);
}

TEST_F(EngineTest, InstantiateCopiesChildrenAndComponentsAndIsActive) {
  GameObject* tmpl = nullptr;
  build = [&](Scene& s) {
    tmpl = s.create("note");
    tmpl->AddComponent<SpriteRenderer>("note_100.svg", Vec2{2, 1}, 4);
    s.create("value", tmpl, {0.1f, 0, 0})->AddComponent<TextLabel>("100", 0.4f);
    tmpl->SetActive(false);
  };
  load();
  auto* copy = engine->Instantiate(tmpl, {0, -4.3f, 0});
  EXPECT_EQ(copy->name(), "note");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->order, 4);
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_EQ(copy->child(0)->GetComponent<TextLabel>()->text, "100");
  EXPECT_NEAR(copy->child(0)->position().x, 0.1f, 1e-6);
  EXPECT_NEAR(copy->child(0)->position().y, -4.3f, 1e-6);
}

TEST_F(EngineTest, ChildrenMadeOrMovedUnderAKeptObjectAreKeptWithIt) {
  GameObject* keeper = nullptr;
  GameObject* moved = nullptr;
  build = [&](Scene& s) {
    keeper = s.create("keeper");
    engine->DontDestroyOnLoad(keeper);
    s.create("madeUnder", keeper);
    moved = s.create("movedUnder");
    moved->setParent(keeper);
    s.create("sceneOnly");
  };
  load();
  engine->LoadScene("Other");
  frames(2);
  EXPECT_NE(engine->Find("madeUnder"), nullptr);
  EXPECT_NE(engine->Find("movedUnder"), nullptr);
  EXPECT_EQ(engine->Find("sceneOnly"), nullptr);
  // Taken out again, it stays among the kept objects, as a root of its own.
  moved->setParent(nullptr);
  EXPECT_EQ(engine->persistentObjects().size(), 2u);
  engine->LoadScene("Other");
  frames(2);
  EXPECT_NE(engine->Find("movedUnder"), nullptr);
}

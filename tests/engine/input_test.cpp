// Pointer picking and the press, drag, release and click steps; trigger contacts.
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
class PointerLog : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  void OnPointerDown(const PointerEvent&) override {
    out->push_back(gameObject().name() + ":down");
  }
  void OnDrag(const PointerEvent&) override { out->push_back(gameObject().name() + ":drag"); }
  void OnPointerUp(const PointerEvent&) override { out->push_back(gameObject().name() + ":up"); }
  void OnPointerClick(const PointerEvent&) override {
    out->push_back(gameObject().name() + ":click");
  }
  void OnTriggerEnter2D(Collider2D& o) override {
    out->push_back(gameObject().name() + ":enter2D:" + o.gameObject().name());
  }
  void OnTriggerEnter3D(Collider3D& o) override {
    out->push_back(gameObject().name() + ":enter3D:" + o.gameObject().name());
  }
};

class NeedsBox : public Component {
 public:
  static constexpr RequiredCollider kRequires = RequiredCollider::Box3D;
};

GameObject* touchable(Scene& s, const char* name, Vec3 pos, int order,
                      std::vector<std::string>* out) {
  auto* o = s.create(name, nullptr, pos);
  o->AddComponent<SpriteRenderer>("x.svg", Vec2{1, 1}, order);
  o->AddComponent<Collider2D>();
  o->AddComponent<PointerLog>()->out = out;
  return o;
}
}  // namespace

TEST_F(EngineTest, ThePressGoesToTheTopMostObjectWhichDragsEveryFrameAndReleasesAnywhere) {
  std::vector<std::string> log;
  build = [&](Scene& s) {
    touchable(s, "below", {0, 0, 0}, 1, &log);
    touchable(s, "above", {0.3f, 0, 0}, 5, &log);
  };
  load();
  press({0.2f, 0, 0});
  frames(1);
  moveTo({3, 3, 0});
  release();
  EXPECT_EQ(log, (std::vector<std::string>{"above:down", "above:drag", "above:drag", "above:drag",
                                           "above:up"}));
  log.clear();
  press({0.2f, 0, 0});
  release();
  EXPECT_EQ(log, (std::vector<std::string>{"above:down", "above:drag", "above:up", "above:click"}));
}

TEST_F(EngineTest, ButtonsOnTheScreenLayerAreAboveTheWorldAndActOnReleaseOverThemselves) {
  std::vector<std::string> log;
  int clicks = 0;
  Button* b = nullptr;
  build = [&](Scene& s) {
    touchable(s, "world", {0, 0, 0}, 100, &log);
    auto* o = s.create("button");
    o->AddComponent<SpriteRenderer>("b.svg", Vec2{2, 1}, 0);
    b = o->AddComponent<Button>([&] { ++clicks; });
    o->setLayer(Layer::UI);
  };
  load();
  press({0, 0, 0});
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  press({0, 0, 0});
  moveTo({0, 3, 0});
  release();  // let go away from the button
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  press({0, 0, 0});
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());  // a disabled button still takes the press
}

TEST_F(EngineTest, APressOnTheLetterBoxDoesNothing) {
  std::vector<std::string> log;
  build = [&](Scene& s) { touchable(s, "edge", {-3.2f, 0, 0}, 1, &log); };
  engine->camera().setScreen(1200, 1080);
  load();
  engine->pointerDown({100, 540});  // in the bar left of the view
  frames(1);
  engine->pointerUp({100, 540});
  frames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, ATriggerContactFiresOnceWhenTheOverlapBeginsAndOnlyBetweenSameKinds) {
  std::vector<std::string> log;
  GameObject *card = nullptr, *slot = nullptr;
  build = [&](Scene& s) {
    card = touchable(s, "card", {0, 0, 0}, 1, &log);
    slot = s.create("slot", nullptr, {3, 0, 0});
    slot->AddComponent<Collider2D>()->isTrigger = true;
    auto* other = s.create("box3d", nullptr, {3, 0, 0});
    other->AddComponent<Collider3D>()->isTrigger = true;
  };
  load();
  card->setPosition({2.8f, 0, 0});
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"card:enter2D:slot"}));
  card->setPosition({0, 0, 0});
  frames(1);
  slot->GetComponent<Collider2D>()->setEnabled(false);
  card->setPosition({2.8f, 0, 0});
  frames(2);
  EXPECT_EQ(log.size(), 1u);  // a disabled collider reports nothing
}

TEST_F(EngineTest, AComponentThatNeedsABoxColliderBringsOneSizedToItsPicture) {
  GameObject* o = nullptr;
  build = [&](Scene& s) {
    o = s.create("top");
    o->AddComponent<SpriteRenderer>("t.svg", Vec2{1.5f, 0.5f});
  };
  load();
  o->AddComponent<NeedsBox>();
  auto* box = o->GetComponent<Collider3D>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.x, 1.5f);
  o->AddComponent<NeedsBox>();
  EXPECT_EQ(o->GetComponents<Collider3D>().size(), 1u);
}

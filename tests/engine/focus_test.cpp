// The focus that keys and switches move and act on, and tap-then-place for declared drags.
#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

GameObject* button(Scene& s, const std::string& name, Vec3 pos, std::vector<std::string>* log,
                   Vec2 size = {1, 1}) {
  auto* o = s.create(name, nullptr, pos);
  o->setLayer(Layer::UI);
  o->AddComponent<SpriteRenderer>("b.svg", size, 10);
  o->AddComponent<Button>([log, name] { log->push_back(name); });
  return o;
}

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->name());
  return out;
}

// A thing that follows the finger from where it was pressed and jumps home when let go, as the
// game's drag components do.
class Follow : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  Vec3 offset{}, home{};
  void OnPointerDown(const PointerEvent& e) override {
    home = gameObject().position();
    offset = gameObject().position() - e.world;
    log->push_back("down");
  }
  void OnDrag(const PointerEvent& e) override {
    Vec3 p = e.world + offset;
    gameObject().setPosition({p.x, p.y, 0});
  }
  void OnPointerUp(const PointerEvent&) override {
    Vec3 p = gameObject().position();
    log->push_back("up at " + std::to_string(static_cast<int>(std::round(p.x * 10))) + "," +
                   std::to_string(static_cast<int>(std::round(p.y * 10))));
    gameObject().setPosition(home);
  }
};

class FocusTest : public EngineTest {
 protected:
  void key(Key k) {
    engine->keyDown(k);
    frames(1);
  }
  std::string focused() const {
    auto* o = engine->focus().focused();
    return o ? o->name() : "";
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(FocusTest, TabGoesInReadingOrderOverWhatAFingerCouldReachOnly) {
  GameObject* hidden = nullptr;
  build = [&](Scene& s) {
    // Made out of order: the order is the screen's, rows from the top, each left to right.
    button(s, "bottomRight", {2, -3, 0}, &log);
    button(s, "topRight", {2, 3, 0}, &log);
    button(s, "bottomLeft", {-2, -3.2f, 0}, &log);
    button(s, "topLeft", {-2, 3.1f, 0}, &log);
    hidden = button(s, "hidden", {0, 0, 0}, &log);
    hidden->SetActive(false);
    button(s, "offScreen", {7.5f, 0, 0}, &log);
    button(s, "off", {0, 1, 0}, &log)->GetComponent<Button>()->interactable = false;
    auto* locked = button(s, "locked", {0, -1, 0}, &log)->GetComponent<Button>();
    locked->interactable = false;
    locked->onClickWhileOff = [this] { log.push_back("locked softly"); };
    // A dialog's veil over the right half keeps a finger, and so the focus, off "under".
    button(s, "under", {2.5f, 0, 0}, &log);
    auto* veil = s.create("veil", nullptr, {2.5f, 0, 0});
    veil->setLayer(Layer::UI);
    veil->AddComponent<SpriteRenderer>("v.svg", Vec2{2, 2}, 50);
    veil->AddComponent<PointerBlocker>();
  };
  load();
  const std::vector<std::string> order{"topLeft", "topRight", "locked", "bottomLeft",
                                       "bottomRight"};
  EXPECT_EQ(names(engine->focus().reachable()), order);
  EXPECT_FALSE(engine->focus().ringShown()) << "no ring before a key is used";
  for (const auto& want : order) {
    key(Key::Tab);
    EXPECT_EQ(focused(), want);
  }
  key(Key::Tab);
  EXPECT_EQ(focused(), "topLeft") << "Tab goes round";
  key(Key::BackTab);
  EXPECT_EQ(focused(), "bottomRight");
  EXPECT_TRUE(engine->focus().ringShown());
  hidden->SetActive(true);
  frames(1);
  EXPECT_EQ(names(engine->focus().reachable()).size(), order.size() + 1);
}

TEST_F(FocusTest, EnterAndSpaceActEscapeIsTheBackKeyAndTheArrowsGoToTheNeighbourThatWay) {
  build = [&](Scene& s) {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        button(s, "k" + std::to_string(row * 3 + col + 1), {(col - 1) * 1.5f, (1 - row) * 1.5f, 0},
               &log);
  };
  load();
  key(Key::Tab);
  EXPECT_EQ(focused(), "k1");
  const std::pair<Key, const char*> moves[] = {{Key::Right, "k2"}, {Key::Down, "k5"},
                                               {Key::Down, "k8"},  {Key::Down, "k8"},
                                               {Key::Left, "k7"},  {Key::Up, "k4"}};
  for (auto [k, want] : moves) {
    key(k);
    EXPECT_EQ(focused(), want);
  }
  key(Key::Enter);
  key(Key::Space);
  EXPECT_EQ(log, (std::vector<std::string>{"k4", "k4"}));
  engine->keyDown(Key::Escape);
  frames(1);
  EXPECT_TRUE(engine->backReleased()) << "in the frame of the key, as the back key itself";
}

TEST_F(FocusTest, AFocusThatGoesLeavesNoRingAndTheNextKeyFindsWhatIsNearestThen) {
  GameObject* near = nullptr;
  build = [&](Scene& s) {
    button(s, "far", {-2.5f, 4, 0}, &log);
    near = button(s, "near", {1.5f, 0, 0}, &log);
    button(s, "gone", {0, 0, 0}, &log, {1, 1});
  };
  load();
  key(Key::Tab);
  key(Key::Tab);
  ASSERT_EQ(focused(), "gone");
  engine->Find("gone")->SetActive(false);
  frames(1);
  EXPECT_EQ(engine->focus().focused(), nullptr);
  EXPECT_FALSE(engine->focus().ringShown());
  key(Key::Tab);
  EXPECT_EQ(engine->focus().focused(), near) << "the key finds the focus, and goes no further";
  press({-2.5f, 4, 0});
  release();
  EXPECT_FALSE(engine->focus().ringShown());
  EXPECT_EQ(log, (std::vector<std::string>{"far"}));
}

TEST_F(FocusTest, TappingADeclaredThingThenItsPlaceMakesTheDragWithTheTipOnThePlace) {
  GameObject *thing = nullptr, *place = nullptr;
  build = [&](Scene& s) {
    thing = s.create("thing", nullptr, {-2, -3, 0});
    thing->AddComponent<SpriteRenderer>("t.svg", Vec2{1, 1}, 5);
    thing->AddComponent<Collider2D>();
    auto* tip = s.create("tip", thing, {0.5f, 0.5f, 0});
    auto* drag = thing->AddComponent<Follow>();
    drag->log = &log;
    place = s.create("place", nullptr, {2, 3, 0});
    place->AddComponent<SpriteRenderer>("p.svg", Vec2{0.2f, 0.2f}, 1);
    offerPlace(*drag, place, tip);
  };
  load();
  // A tap elsewhere after the thing puts it down: the place's tap then does nothing.
  press({-2, -3, 0});
  release();
  EXPECT_EQ(engine->focus().carried(), thing);
  press({0, 0, 0});
  release();
  EXPECT_EQ(engine->focus().carried(), nullptr);
  // A real drag that ends short is not a tap: nothing is carried.
  press({-2, -3, 0});
  moveTo({-1, -2, 0});
  release();
  EXPECT_EQ(engine->focus().carried(), nullptr);
  log.clear();
  press({-2, -3, 0});
  release();
  // The place is small: a fingertip near it is enough.
  press({2.4f, 2.6f, 0});
  release();
  frames(20);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up at -20,-30", "down", "up at 15,25"}))
      << "the tip, half a unit up and right of the thing's middle, ends on the place";
}

TEST_F(FocusTest, KeysCarryTheThingToItsPlaceOnceItIsFreeAndAPlacedThingIsNoLongerOffered) {
  GameObject* thing = nullptr;
  Follow* drag = nullptr;
  build = [&](Scene& s) {
    thing = s.create("thing", nullptr, {-2, -3, 0});
    thing->AddComponent<SpriteRenderer>("t.svg", Vec2{1, 1}, 5);
    thing->AddComponent<Collider2D>();
    drag = thing->AddComponent<Follow>();
    drag->log = &log;
    auto* place = s.create("place", nullptr, {2, 3, 0});
    place->AddComponent<SpriteRenderer>("p.svg", Vec2{1, 1}, 1);
    offerPlace(*drag, place);
  };
  load();
  key(Key::Tab);
  ASSERT_EQ(focused(), "thing");
  key(Key::Enter);
  EXPECT_EQ(focused(), "place") << "with keys the place is next";
  // The thing is still sliding home, its box off: the drag waits for it.
  thing->GetComponent<Collider2D>()->setEnabled(false);
  key(Key::Enter);
  frames(30);
  EXPECT_TRUE(log.empty());
  thing->GetComponent<Collider2D>()->setEnabled(true);
  frames(20);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up at 20,30"}));
  thing->RemoveComponent(drag);
  frames(1);
  EXPECT_TRUE(engine->focus().reachable().empty()) << "placed: nothing left to take";
}

TEST_F(FocusTest, ADragOfTheRouteCutShortByANewSceneOrTheThingGoingLetsGoOfThePointer) {
  // The scene changes (the back key) or the thing goes while the route's finger is down on it:
  // the next scene's buttons still answer a tap.
  for (const bool sceneChanges : {true, false}) {
    SCOPED_TRACE(sceneChanges ? "a new scene" : "the thing destroyed");
    GameObject* thing = nullptr;
    build = [&](Scene& s) {
      thing = s.create("thing", nullptr, {-2, -3, 0});
      thing->AddComponent<SpriteRenderer>("t.svg", Vec2{1, 1}, 5);
      thing->AddComponent<Collider2D>();
      auto* drag = thing->AddComponent<Follow>();
      drag->log = &log;
      auto* place = s.create("place", nullptr, {2, 3, 0});
      place->AddComponent<SpriteRenderer>("p.svg", Vec2{1, 1}, 1);
      offerPlace(*drag, place);
      button(s, "ok", {0, 4, 0}, &log);
    };
    buildOther = [&](Scene& s) { button(s, "next", {0, 0, 0}, &log); };
    load();
    log.clear();
    press({-2, -3, 0});
    release();
    press({2, 3, 0});
    release();
    frames(2);  // pressed again by the route, on its way
    ASSERT_EQ(log, (std::vector<std::string>{"down", "up at -20,-30", "down"}));
    ASSERT_TRUE(engine->pointerHeld());
    if (sceneChanges) {
      engine->loadSceneNow("Other");
    } else {
      engine->Destroy(thing);
    }
    frames(2);
    EXPECT_FALSE(engine->pointerHeld());
    press(sceneChanges ? Vec3{0, 0, 0} : Vec3{0, 4, 0});
    release();
    EXPECT_EQ(log.back(), sceneChanges ? "next" : "ok");
  }
}

TEST_F(FocusTest, ScanningMovesTheFocusByItselfAndWakesTheFrontEndForIt) {
  build = [&](Scene& s) {
    button(s, "a", {-1, 0, 0}, &log);
    button(s, "b", {1, 0, 0}, &log);
  };
  load();
  engine->focus().scanning.every = 1.5;
  EXPECT_LE(engine->nextDueTime(), engine->time() + 1.5 + 1e-6);
  std::vector<std::string> seen;
  for (int i = 0; i < 4 * 90; ++i) {
    frames(1);
    if (seen.empty() || seen.back() != focused()) seen.push_back(focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "b", "a", "b"}));
  key(Key::Space);
  EXPECT_EQ(log.size(), 1u);
}

// The grown-up's stored switch settings: one switch scans at the stored speed (kept within
// half a second and six), two switches move by Space and act by Enter, off leaves the keys.
TEST_F(FocusTest, TheStoredSwitchSettingsChooseScanningItsSpeedOrTwoSwitches) {
  build = [&](Scene& s) {
    button(s, "a", {-1, 0, 0}, &log);
    button(s, "b", {1, 0, 0}, &log);
  };
  load();
  auto& route = engine->focus();
  auto& settings = engine->settings();
  EXPECT_EQ(route.scanEvery(), 0) << "no scanning unless asked for";
  settings.SetInt(FocusRoute::kSwitchMode, 1);
  EXPECT_DOUBLE_EQ(route.scanEvery(), 2.0) << "two seconds unless a speed is stored";
  const struct {
    int mode, tenths;
    double every;
  } cases[] = {{1, 20, 2.0}, {1, 7, 0.7}, {1, 3, 0.5}, {1, 99, 6.0}, {2, 20, 0}, {0, 20, 0}};
  for (const auto& c : cases) {
    settings.SetInt(FocusRoute::kSwitchMode, c.mode);
    settings.SetInt(FocusRoute::kSwitchSeconds10, c.tenths);
    EXPECT_DOUBLE_EQ(route.scanEvery(), c.every) << c.mode << " " << c.tenths;
  }
  // One switch at 0.5 s: the focus walks by itself, Space acts where it stands.
  settings.SetInt(FocusRoute::kSwitchMode, 1);
  settings.SetInt(FocusRoute::kSwitchSeconds10, 5);
  frames(31);
  EXPECT_EQ(focused(), "a");
  frames(30);
  EXPECT_EQ(focused(), "b");
  key(Key::Space);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  // Two switches: nothing moves by itself; Space moves on, Enter acts.
  settings.SetInt(FocusRoute::kSwitchMode, 2);
  EXPECT_TRUE(std::isinf(route.nextScanTime()));
  const std::string before = focused();
  frames(200);
  EXPECT_EQ(focused(), before);
  key(Key::Space);
  EXPECT_NE(focused(), before);
  key(Key::Space);
  EXPECT_EQ(focused(), before);
  key(Key::Enter);
  EXPECT_EQ(log, (std::vector<std::string>{"b", before}));
  // Off: Space acts again, as on a keyboard.
  settings.SetInt(FocusRoute::kSwitchMode, 0);
  key(Key::Space);
  EXPECT_EQ(log.size(), 3u);
}

// An object's name is the words shown on it (its own or its children's; hidden ones are not
// read), and with "sayFocus" on, the voice's hook hears each new focus's name once.
TEST_F(FocusTest, TheVoiceNamesEachNewFocusByItsShownWordsOnlyWhenAGrownUpTurnedThatOn) {
  build = [&](Scene& s) {
    auto* yes = button(s, "yes", {-1, 0, 0}, &log);
    auto* label = s.create("label", yes, {0, 0, 0});
    label->AddComponent<TextLabel>("Yes", 0.4f)->messageId = "common.yes";
    auto* nine = button(s, "nine", {1, 0, 0}, &log);
    nine->AddComponent<TextLabel>("9", 0.4f);
    auto* gone = s.create("gone", nine, {0, 0, 0});
    gone->AddComponent<TextLabel>("not shown", 0.4f);
    gone->SetActive(false);
    auto* two = button(s, "two", {0, -2, 0}, &log);
    s.create("amount", two, {0, 0, 0})->AddComponent<TextLabel>("20", 0.4f);
    s.create("what", two, {0, 0, 0})->AddComponent<TextLabel>("Fast cash", 0.4f)->messageId =
        "options.fastCash";
  };
  load();
  auto& route = engine->focus();
  std::vector<std::string> heard;
  route.sayName = [&](const SpokenName& n) { heard.push_back(n.text + "|" + n.messageId); };
  key(Key::Tab);
  EXPECT_TRUE(heard.empty()) << "the voice names nothing unless a grown-up asked";
  engine->settings().SetInt(FocusRoute::kSayFocus, 1);
  key(Key::Tab);
  key(Key::Right);  // no neighbour that way: the same focus, not named again
  frames(10);
  key(Key::Tab);
  EXPECT_EQ(heard, (std::vector<std::string>{"9|", "20 Fast cash|"}));
  key(Key::Tab);
  EXPECT_EQ(heard.back(), "Yes|common.yes");
}

TEST_F(FocusTest, AScreenReaderReadsTheWordsBesideTheButtonsInReadingOrderButNotUnderACover) {
  build = [&](Scene& s) {
    auto text = [&](const std::string& name, const std::string& words, Vec3 at,
                    GameObject* parent = nullptr, int order = 10) {
      auto* o = s.create(name, parent, at);
      o->setLayer(Layer::UI);
      o->AddComponent<TextLabel>(words, 0.4f, Color::hex(0x1D2B53), order);
      return o;
    };
    text("question", "How much?", {0, 3, 0});
    auto* ok = button(s, "ok", {1, 1, 0}, &log);
    text("okLabel", "OK", {0, 0, 0}, ok, 11);
    text("price", "€2", {-1, 1, 0});
    text("empty", "", {0, 2, 0});
    text("gone", "Gone", {0, -1, 0})->SetActive(false);
    text("faded", "Faded", {0, -2, 0})->GetComponent<TextLabel>()->color.a = 0;
    // A dialog's cover over the bottom: what lies under it is not read, what it shows is.
    text("under", "Under the cover", {-2, -3, 0});
    auto* veil = s.create("veil", nullptr, {0, -3, 0});
    veil->setLayer(Layer::UI);
    veil->AddComponent<SpriteRenderer>("v.svg", Vec2{9, 2}, 50);
    veil->AddComponent<PointerBlocker>();
    text("onCover", "Leave?", {1, 0, 0}, veil, 51);
  };
  load();
  std::vector<std::string> read;
  for (const Readable& r : engine->focus().readable())
    read.push_back((r.words ? "words " : "button ") + r.object->name());
  EXPECT_EQ(read, (std::vector<std::string>{"words question", "words price", "button ok",
                                            "words onCover"}));
}

// (The message said for a sign is the catalog's: the parents' area's own test hears it.)
TEST_F(FocusTest, AControlInARowIsNamedAfterTheRowItSets) {
  build = [&](Scene& s) {
    auto* row = s.create("musicLabel", nullptr, {-2, 0, 0});
    row->AddComponent<TextLabel>("Music", 0.4f)->messageId = "parents.music";
    auto* more = button(s, "musicUpButton", {2, 0, 0}, &log);
    s.create("label", more, {0, 0, 0})->AddComponent<TextLabel>("+", 0.4f);
    more->AddComponent<FocusName>()->row = row;
    auto* on = button(s, "voiceButton", {2, -2, 0}, &log);
    s.create("label", on, {0, 0, 0})->AddComponent<TextLabel>("On", 0.4f)->messageId = "parents.on";
    on->AddComponent<FocusName>()->row = row;
  };
  load();
  auto& route = engine->focus();
  const SpokenName more = route.nameOf(*engine->Find("musicUpButton"));
  EXPECT_EQ(more.text, "Music, +");
  EXPECT_EQ(more.rowId, "parents.music");
  const SpokenName on = route.nameOf(*engine->Find("voiceButton"));
  EXPECT_EQ(on.text, "Music, On");
  EXPECT_EQ(on.messageId, "parents.on");
}

TEST_F(FocusTest, WordsDrawnTwiceInOnePlaceAreReadOnceButTheSameWordsSideBySideEachTime) {
  build = [&](Scene& s) {
    // A handful of change: €2 and two 20-cent coins, each coin with its own words.
    auto* handful = button(s, "handful", {0, 0, 0}, &log, {3, 1});
    float x = -1;
    for (const char* coin : {"€2", "€0.20", "€0.20"}) {
      auto* piece = s.create("coin", handful, {x, 0, 0});
      s.create("label", piece, {0, 0, 0})->AddComponent<TextLabel>(coin, 0.3f);
      x += 0.9f;
    }
    // A caption with its shadow a little below it.
    auto* ok = button(s, "ok", {0, -3, 0}, &log);
    s.create("shadow", ok, {0.03f, -0.04f, 0})->AddComponent<TextLabel>("OK", 0.4f);
    s.create("label", ok, {0, 0, 0})->AddComponent<TextLabel>("OK", 0.4f);
  };
  load();
  EXPECT_EQ(engine->focus().nameOf(*engine->Find("handful")).text, "€2 €0.20 €0.20");
  EXPECT_EQ(engine->focus().nameOf(*engine->Find("ok")).text, "OK");
}

// The key a child picks stays off until the order is keyed in, but it must look chosen (its own
// colours and a ring), never greyed like a broken key.
#include "engine/game_object.h"
#include "engine/ui.h"
#include "frontends/render/draw_list.h"
#include "vending_fixture.h"

namespace {
class PickedKeyTest : public VendingTest {
 protected:
  bool ringShown(const std::string& key) {
    auto* k = d().findAny(key);
    auto* ring = k ? k->findChild("picked") : nullptr;
    return ring && ring->activeInHierarchy();
  }
  // Whether the frame draws anything of the key (its face, label or ring) greyed, and whether
  // it draws its ring at all.
  struct Look {
    bool greyed = false;
    bool ring = false;
    bool face = false;
  };
  Look look(const std::string& key) {
    auto* k = d().findAny(key);
    Look l;
    if (!k) return l;
    auto* ring = k->findChild("picked");
    for (const auto& it : render::buildDrawList(d().engine()).items) {
      const bool ofKey = it.object == k || it.object->parent() == k;
      if (!ofKey) continue;
      l.greyed |= it.disabled;
      l.ring |= it.object == ring;
      l.face |= it.object == k;
    }
    return l;
  }
  std::vector<std::string> keys{"A", "B", "C", "1", "2"};
};
}  // namespace

TEST_F(PickedKeyTest, APickedKeyIsRingedNotGreyedUntilTheOrderIsServed) {
  open("Chocolate");
  for (auto& k : keys) {
    EXPECT_FALSE(ringShown(k)) << k;
    EXPECT_FALSE(look(k).ring) << k;
  }
  // Before any coin the keys only click: nothing is picked.
  d().tap("A");
  EXPECT_TRUE(interactable("A"));
  EXPECT_FALSE(ringShown("A"));

  insertCoin();
  d().tap("A");
  EXPECT_FALSE(interactable("A")) << "the picked key takes no more taps";
  EXPECT_TRUE(ringShown("A"));
  Look a = look("A");
  EXPECT_TRUE(a.face && a.ring);
  EXPECT_FALSE(a.greyed) << "the picked key keeps its colours";
  for (const char* k : {"B", "C", "1", "2"}) {
    EXPECT_FALSE(ringShown(k)) << k;
    EXPECT_FALSE(look(k).greyed) << k;
  }

  // A second letter moves the ring; the number row has its own.
  d().tap("B");
  EXPECT_FALSE(ringShown("A"));
  EXPECT_TRUE(ringShown("B"));
  d().tap("2");
  EXPECT_TRUE(ringShown("B"));
  EXPECT_TRUE(ringShown("2"));
  EXPECT_FALSE(look("2").greyed);

  d().tap("okButton");
  d().wait(kDispense + kSlack);
  ASSERT_NE(vc().tempObj, nullptr);
  EXPECT_EQ(vc().tempObj->name(), "B2");
  tapTray();
  d().wait(kPresentation + kSlack);
  for (auto& k : keys) {
    EXPECT_TRUE(interactable(k)) << k;
    EXPECT_FALSE(ringShown(k)) << k;
    EXPECT_FALSE(look(k).ring) << k;
  }
}

TEST_F(PickedKeyTest, OtherButtonsStillGreyWhenOff) {
  open("CupCake");
  auto* ok = d().findAny("okButton");
  ASSERT_NE(ok, nullptr);
  ok->GetComponent<eng::Button>()->interactable = false;
  bool greyed = false;
  for (const auto& it : render::buildDrawList(d().engine()).items)
    if (it.object == ok) greyed |= it.disabled;
  EXPECT_TRUE(greyed);
}

// A whole machine played through, and what the next button leaves behind.
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "vending_fixture.h"

namespace {
struct MachineCase {
  const char* scene;
  const char* key;    // the progress key its next button writes, or null
  int unlocksButton;  // the menu button that opens afterwards, or -1
};
class MachineThrough : public VendingTest, public ::testing::WithParamInterface<MachineCase> {};
}  // namespace

TEST_P(MachineThrough, ThreePurchasesShowTheNextButtonWhichWritesItsKeyAndOpensTheMenu) {
  const MachineCase& m = GetParam();
  open(m.scene);
  ASSERT_NE(vendingController_t::obj, nullptr);
  auto* shelfA1 = d().find("A1");
  const eng::Vec3 shelfPlace = shelfA1->position();

  const char* codes[3][2] = {{"A", "1"}, {"B", "2"}, {"A", "1"}};
  for (int i = 0; i < 3; ++i) {
    insertCoin();
    EXPECT_EQ(vc().moneyTxt->text, "$1") << "purchase " << i;
    EXPECT_FALSE(shown("hider")) << "a landed coin uncovers the keypad";
    keyIn(codes[i][0], codes[i][1]);
    EXPECT_TRUE(shown("hider")) << "the keypad is covered while the order is served";
    d().wait(kDispense + kSlack);
    EXPECT_EQ(vc().moneyTxt->text, "$0");
    auto* product = vc().tempObj;
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(product->position().x, kTray.x, 1e-4);
    EXPECT_NEAR(product->position().y, kTray.y, 1e-4);
    EXPECT_NEAR(product->localScale().x, 0.5f, 1e-4);
    EXPECT_FALSE(shown("nextButton"));
    tapTray();
    d().wait(kPresentation + kSlack);
    EXPECT_FALSE(alive(product)) << "the taken product is gone";
    EXPECT_FALSE(shown("hider")) << "the keys come free once the treat is taken";
    EXPECT_TRUE(vc().generateCoin);
    EXPECT_FALSE(vc().padStoper);
  }
  EXPECT_EQ(vc().odrerNumber, 3);
  EXPECT_TRUE(shown("nextButton"));
  EXPECT_TRUE(shown("screenFader")) << "the end shows the dimmer again right after hiding it";
  EXPECT_EQ(hitPlays(), 1);
  auto log = d().takeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "sound"), log.end()) << "celebration cue 8";
  // The product on the shelf never left its place.
  EXPECT_EQ(shelfA1->position(), shelfPlace);
  EXPECT_EQ(countShown("A1"), 1);

  ASSERT_TRUE(d().tap("nextButton"));
  EXPECT_EQ(d().sceneName(), "VendingMenu");
  auto& prefs = d().engine().settings();
  for (const char* key : {"lvl9", "lvl10"})
    EXPECT_EQ(prefs.GetString(key), m.key && std::string(m.key) == key ? "true" : "") << key;
  for (int b = 0; b < 3; ++b)
    EXPECT_EQ(interactable("vendingButtons" + std::to_string(b)), b == 0 || b == m.unlocksButton)
        << "menu button " << b;
}

INSTANTIATE_TEST_SUITE_P(EachMachine, MachineThrough,
                         ::testing::Values(MachineCase{"Chocolate", "lvl9", 1},
                                           MachineCase{"CupCake", "lvl10", 2},
                                           MachineCase{"Food", nullptr, -1}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(VendingTest, TheMenuOpensEachMachineInTurnAndEachFinishedMachineOpensTheNext) {
  open("VendingMenu");
  const char* machines[3] = {"Chocolate", "CupCake", "Food"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(d().sceneName(), "VendingMenu");
    for (int later = i + 1; later < 3; ++later) {
      // A locked machine's button takes the press and opens nothing.
      d().tap("vendingButtons" + std::to_string(later));
      d().frames(1);
      EXPECT_EQ(d().sceneName(), "VendingMenu") << "button " << later << " is still locked";
    }
    ASSERT_TRUE(d().tap("vendingButtons" + std::to_string(i)));
    ASSERT_EQ(d().sceneName(), machines[i]);
    buy("A", "1");
    buy("B", "1");
    buy("C", "2");
    ASSERT_TRUE(d().tap("nextButton"));
  }
  EXPECT_EQ(d().sceneName(), "VendingMenu");
  for (int b = 0; b < 3; ++b) EXPECT_TRUE(interactable("vendingButtons" + std::to_string(b)));
}

TEST_F(VendingTest, TheTappedProductIsPresentedInFrontOfTheDimmerWithTheGlowBehindIt) {
  open("Chocolate");
  auto* fader = d().findAny("screenFader");
  auto* glow = d().findAny("glow");
  const int faderOrder = fader->GetComponent<eng::SpriteRenderer>()->order;
  const int glowOrder = glow->GetComponent<eng::SpriteRenderer>()->order;
  ASSERT_EQ(fader->layer(), eng::Layer::World) << "the dimmer must sit among the world objects";

  for (int round = 0; round < 2; ++round) {
    insertCoin();
    keyIn("B", "1");
    d().wait(kDispense + kSlack);
    auto* product = vc().tempObj;
    auto* sprite = product->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(sprite->order, 2);
    d().takeSounds();
    tapTray();
    EXPECT_EQ(soundStarts("bigCelebration"), 1);
    EXPECT_TRUE(fader->activeInHierarchy());
    EXPECT_EQ(glow->parent(), product);
    EXPECT_EQ(sprite->order, 11);
    EXPECT_LT(faderOrder, glowOrder);
    EXPECT_LT(glowOrder, sprite->order);
    EXPECT_EQ(product->layer(), glow->layer());
    EXPECT_EQ(product->layer(), fader->layer());

    d().wait(2.0);  // in the middle, full size
    EXPECT_NEAR(product->position().x, 0, 1e-4);
    EXPECT_NEAR(product->position().y, 0, 1e-4);
    EXPECT_NEAR(product->localScale().x, 1, 1e-4);
    EXPECT_NEAR(glow->position().x, 0, 1e-4);
    // The glow shows at the same size in every presentation, not doubled from the tray's half.
    EXPECT_NEAR(glow->lossyScale().x, 1, 1e-4) << "round " << round;
    d().wait(1.1);
    EXPECT_NEAR(glow->GetComponent<eng::SpriteRenderer>()->color.a, 1, 1e-4);

    d().wait(2.0);  // flown away
    EXPECT_FALSE(alive(product));
    EXPECT_EQ(glow->parent(), nullptr);
    EXPECT_TRUE(alive(glow));
    // Parked where the scene first puts it, off the machine to the right.
    EXPECT_NEAR(glow->position().x, 7.53f, 1e-4);
    EXPECT_NEAR(glow->position().y, 0.4893466f, 1e-4);
    EXPECT_NEAR(glow->lossyScale().x, 1, 1e-4);
    EXPECT_FALSE(fader->activeInHierarchy());
  }
}

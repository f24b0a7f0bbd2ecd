// The login scene played end to end: the card into the slot, the PIN, cancel and back.
#include <fstream>

#include "app/game.h"
#include "card_fixture.h"
#include "game/card/atm_pin_drag_t.h"
#include "game/card/login_t.h"

namespace cardtest {
namespace {

class Login : public CardGame {
 protected:
  void SetUp() override { start("AtmLogin"); }
  eng::GameObject* card() const { return obj("atm_card"); }
};

TEST_F(Login, FirstRunStoresTheDefaultPinAndTellsTheChildWhatToType) {
  EXPECT_EQ(stored("pinNumber"), "7395");
  EXPECT_TRUE(active("hint"));
  EXPECT_EQ(text("hint"), "Your PIN is 7395");
  EXPECT_FALSE(active("hintChanged"));
  EXPECT_FALSE(active("padButton")) << "no keypad before the card is in";
  EXPECT_FALSE(active("error"));
  // The arrow hovers above the card at rest, not at nothing.
  expectAt(obj("Arrow"), 1.88f, obj("arrowAnchor")->position().y + 0.5f, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
}

TEST_F(Login, CardLetGoShortOfTheSlotJumpsHome) {
  const int restOrder = order("atm_card");
  started();
  game->press(eng::Vec3{2.0f, -3.2f, 0});  // gripped off centre
  EXPECT_TRUE(has(started(), "buttonClick"));
  EXPECT_EQ(order("atm_card"), 20) << "the held card draws above the machine";
  expectAt(obj("Arrow"), 1.76f, -1.32f, 0.21f);

  game->move(eng::Vec3{1.5f, -2.9f, 0});
  expectAt(card(), 1.5f - 0.12f, -2.9f - 0.07f, 0.01f);  // the grip point stays under the finger
  EXPECT_EQ(card()->position().z, 0.0f);

  game->release();
  expectAt(card(), 1.88f, -3.27f);
  EXPECT_EQ(order("atm_card"), restOrder);
  expectAt(obj("Arrow"), 1.88f, obj("arrowAnchor")->position().y + 0.5f, 0.21f);
  EXPECT_TRUE(game->engine().cursorVisible);
  EXPECT_FALSE(active("padButton"));
  EXPECT_NE(card()->GetComponent<atm_pin_drag_t>(), nullptr);
}

TEST_F(Login, CardDraggedOntoTheSlotSlidesInThenTheKeypadAppears) {
  game->press("atm_card");
  started();
  game->move("card_slot");  // touching the slot inserts at once, no release needed
  auto sounds = started();
  EXPECT_TRUE(has(sounds, "atmInsert"));
  EXPECT_EQ(alpha("Arrow"), 0.0f) << "the arrow hides while the card goes in";
  EXPECT_EQ(card()->GetComponent<atm_pin_drag_t>(), nullptr);
  EXPECT_EQ(card()->GetComponent<eng::Collider2D>(), nullptr);
  EXPECT_EQ(order("atm_card"), 15);

  game->release();  // letting go afterwards does nothing
  game->wait(1.0);
  EXPECT_FALSE(active("padButton")) << "the keypad waits for the slide to finish";
  EXPECT_GT(card()->position().y, -2.318f);

  game->wait(0.55);
  EXPECT_TRUE(active("padButton"));
  expectAt(card(), 1.75f, -1.95f);
  EXPECT_NEAR(card()->localScale().x, 0.78f, 1e-3f);
  EXPECT_NEAR(card()->localScale().y, 0.56f, 1e-3f);
  EXPECT_EQ(obj("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);
  auto cheers = started();
  EXPECT_TRUE(std::any_of(cheers.begin(), cheers.end(), [](const std::string& c) {
    return c.rfind("celebration", 0) == 0;
  })) << "one of the celebrations, picked at random";
  EXPECT_EQ(alpha("Arrow"), 0.0f) << "no arrow over the keypad";
}

TEST_F(Login, RightPinOpensTheOptionsMenu) {
  insertCard();
  started();
  type("7395");
  EXPECT_EQ(text("pinSterics"), "****");
  EXPECT_EQ(text("pinTxt"), "7395");
  for (int d = 0; d <= 9; ++d) EXPECT_FALSE(interactable("key" + std::to_string(d)));
  EXPECT_TRUE(interactable("keyEnter"));
  auto sounds = started();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "digitalButton"), 4);

  game->tap("keyEnter");
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "AtmOptions");
}

TEST_F(Login, WrongPinShowsTheMessageAndTheRightOneStillLeadsOn) {
  insertCard();
  type("1234");
  game->tap("keyEnter");
  EXPECT_EQ(game->sceneName(), "AtmLogin");
  EXPECT_TRUE(active("error"));
  EXPECT_EQ(text("pinSterics"), "****") << "a wrong PIN changes nothing else";

  clearAll(1);
  EXPECT_EQ(text("pinSterics"), "***");
  EXPECT_EQ(text("pinTxt"), "123");
  for (int d = 0; d <= 9; ++d) EXPECT_TRUE(interactable("key" + std::to_string(d)));
  clearAll(4);  // one more than there is to erase
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinSterics"), "");
  EXPECT_EQ(login_t::obj->numberOfClicks, 0);

  type("739");
  game->tap("keyEnter");  // too short is wrong too
  EXPECT_EQ(game->sceneName(), "AtmLogin");
  type("5");
  EXPECT_TRUE(active("error")) << "the message stays until the scene changes";
  game->tap("keyEnter");
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "AtmOptions");
}

TEST_F(Login, CancelSendsTheCardBackAndItCanBeInsertedAgain) {
  insertCard();
  type("12");
  game->tap("keyEnter");
  ASSERT_TRUE(active("error"));
  game->tap("keyCancel");
  EXPECT_FALSE(active("padButton"));
  EXPECT_FALSE(active("error"));
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinSterics"), "");
  EXPECT_EQ(login_t::obj->numberOfClicks, 0);

  // On its way back the card cannot be grabbed.
  game->wait(0.7);
  EXPECT_EQ(card()->GetComponent<atm_pin_drag_t>(), nullptr);
  eng::Vec3 midway = card()->position();
  game->press(midway);
  game->move(eng::Vec3{0, 0, 0});
  game->release();
  EXPECT_LT(card()->position().x, 1.88f);
  EXPECT_GT(card()->position().x, 1.75f) << "the return tween, not the finger, moves it";

  game->wait(0.9);
  expectAt(card(), 1.88f, -3.27f);
  EXPECT_NEAR(card()->localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(card()->localScale().y, 1.0f, 1e-4f);
  auto* drag = card()->GetComponent<atm_pin_drag_t>();
  ASSERT_NE(drag, nullptr);
  EXPECT_NE(card()->GetComponent<eng::Collider2D>(), nullptr);
  EXPECT_EQ(drag->Sort, 15) << "the new drag takes the order the card has then";
  expectAt(obj("Arrow"), 1.88f, obj("arrowAnchor")->position().y + 0.5f, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);

  // A short drag returns it to its new home; a full one inserts it again.
  game->press("atm_card");
  game->move(eng::Vec3{1.0f, -3.5f, 0});
  game->release();
  expectAt(card(), 1.88f, -3.27f);
  insertCard();
  type("7395");
  game->tap("keyEnter");
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "AtmOptions");
}

TEST_F(Login, BackKeyGoesToModeSelectionAtAnyMoment) {
  game->back();
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "Selection");

  start("AtmLogin");
  game->press("atm_card");
  game->move("card_slot");
  game->wait(0.5);  // mid-insertion
  game->back();
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "Selection");
}

TEST_F(Login, HomeButtonGoesToModeSelection) {
  started();
  ASSERT_TRUE(game->tap("nextButton"));
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "Selection");
}

}  // namespace
}  // namespace cardtest

namespace cardtest {
namespace {

// The default PIN is a setting of the game (config/game.json), not a number in the code.
TEST_F(CardGame, DefaultPinComesFromTheGameSettingsFile) {
  auto assets = data / "assets";
  std::filesystem::create_directories(assets / "config");
  std::filesystem::create_directories(assets / "sprites");
  std::ofstream(assets / "config" / "game.json") << R"({"defaultPin": "2580"})";
  std::filesystem::copy(mm::findAssets() / "lang", assets / "lang");
  auto run = [&] {
    game.reset();
    game = std::make_unique<mm::GameDriver>(mm::GameDriver::Options{
        .game = app::game(), .dataDir = data / "save", .assetsDir = assets, .scene = "AtmLogin"});
  };
  run();
  EXPECT_EQ(stored("pinNumber"), "2580");
  EXPECT_EQ(text("hint"), "Your PIN is 2580");
  insertCard();
  type("2580");
  game->tap("keyEnter");
  game->frames(1);
  EXPECT_EQ(game->sceneName(), "AtmOptions");

  // A PIN that is not the configured default counts as one the child chose.
  game->engine().settings().SetString("pinNumber", "7395");
  run();
  EXPECT_TRUE(active("hintChanged"));
  EXPECT_EQ(text("pinCodeTxtHint"), "Your new PIN is 7395");
}

}  // namespace
}  // namespace cardtest

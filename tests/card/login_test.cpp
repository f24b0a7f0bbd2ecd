// The login scene played end to end: the card into the slot, the PIN, cancel and back.
#include <fstream>

#include "app/game.h"
#include "card_fixture.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "game/card/atm_pin_drag_t.h"
#include "game/card/login_t.h"

namespace cardtest {
namespace {

class Login : public CardGame {
 protected:
  void SetUp() override { open("AtmLogin"); }
  eng::GameObject* card() const { return obj("atm_card"); }
};

TEST_F(Login, FirstRunStoresTheDefaultPinAndTellsTheChildWhatToType) {
  EXPECT_EQ(pref("pinNumber"), "7395");
  EXPECT_TRUE(shown("hint"));
  EXPECT_EQ(text("hint"), "Your PIN is 7395");
  EXPECT_FALSE(shown("hintChanged"));
  EXPECT_FALSE(shown("padButton")) << "no keypad before the card is in";
  EXPECT_FALSE(shown("error"));
  // The arrow hovers above the card at rest, not at nothing.
  expectAt(obj("Arrow"), 1.88f, obj("arrowAnchor")->position().y + 0.5f, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
}

TEST_F(Login, CardLetGoShortOfTheSlotJumpsHome) {
  const int restOrder = order("atm_card");
  startedClips();
  driver->press(eng::Vec3{2.0f, -3.2f, 0});  // gripped off centre
  EXPECT_TRUE(has(startedClips(), "buttonClick"));
  EXPECT_EQ(order("atm_card"), 20) << "the held card draws above the machine";
  expectAt(obj("Arrow"), 1.76f, -1.32f, 0.21f);

  driver->move(eng::Vec3{1.5f, -2.9f, 0});
  expectAt(card(), 1.5f - 0.12f, -2.9f - 0.07f, 0.01f);  // the grip point stays under the finger
  EXPECT_EQ(card()->position().z, 0.0f);

  driver->release();
  expectAt(card(), 1.88f, -3.27f);
  EXPECT_EQ(order("atm_card"), restOrder);
  expectAt(obj("Arrow"), 1.88f, obj("arrowAnchor")->position().y + 0.5f, 0.21f);
  EXPECT_TRUE(driver->engine().cursorVisible);
  EXPECT_FALSE(shown("padButton"));
  EXPECT_NE(card()->GetComponent<atm_pin_drag_t>(), nullptr);
}

TEST_F(Login, CardDraggedOntoTheSlotSlidesInThenTheKeypadAppears) {
  driver->press("atm_card");
  startedClips();
  driver->move("card_slot");  // touching the slot inserts at once, no release needed
  auto sounds = startedClips();
  EXPECT_TRUE(has(sounds, "atmInsert"));
  EXPECT_EQ(alpha("Arrow"), 0.0f) << "the arrow hides while the card goes in";
  EXPECT_EQ(card()->GetComponent<atm_pin_drag_t>(), nullptr);
  EXPECT_EQ(card()->GetComponent<eng::Collider2D>(), nullptr);
  EXPECT_EQ(order("atm_card"), 15);

  driver->release();  // letting go afterwards does nothing
  driver->wait(1.0);
  EXPECT_FALSE(shown("padButton")) << "the keypad waits for the slide to finish";
  EXPECT_GT(card()->position().y, -2.318f);

  driver->wait(0.55);
  EXPECT_TRUE(shown("padButton"));
  expectAt(card(), 1.75f, -1.95f);
  EXPECT_NEAR(card()->localScale().x, 0.78f, 1e-3f);
  EXPECT_NEAR(card()->localScale().y, 0.56f, 1e-3f);
  EXPECT_EQ(obj("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);
  auto cheers = startedClips();
  EXPECT_TRUE(std::any_of(cheers.begin(), cheers.end(), [](const std::string& c) {
    return c.rfind("celebration", 0) == 0;
  })) << "one of the celebrations, picked at random";
  EXPECT_EQ(alpha("Arrow"), 0.0f) << "no arrow over the keypad";
}

TEST_F(Login, RightPinOpensTheOptionsMenu) {
  insertCard();
  startedClips();
  type("7395");
  EXPECT_EQ(text("pinSterics"), "****");
  EXPECT_EQ(text("pinTxt"), "7395");
  for (int d = 0; d <= 9; ++d) EXPECT_FALSE(interactable("key" + std::to_string(d)));
  EXPECT_TRUE(interactable("keyEnter"));
  auto sounds = startedClips();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "digitalButton"), 4);

  driver->tap("keyEnter");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");
}

TEST_F(Login, WrongPinShowsTheMessageAndTheRightOneStillLeadsOn) {
  insertCard();
  type("1234");
  driver->tap("keyEnter");
  EXPECT_EQ(driver->sceneName(), "AtmLogin");
  EXPECT_TRUE(shown("error"));
  EXPECT_EQ(text("pinSterics"), "****") << "a wrong PIN changes nothing else";

  // The hidden digits cannot be mended one by one: Clear after the message starts afresh.
  clearAll(1);
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinSterics"), "");
  for (int d = 0; d <= 9; ++d) EXPECT_TRUE(interactable("key" + std::to_string(d)));
  EXPECT_FALSE(shown("error")) << "nothing left to clear: the message goes";
  EXPECT_EQ(login_t::obj->numberOfClicks, 0);
  // Without a mistake shown, Clear takes back the last digit.
  type("12");
  clearAll(1);
  EXPECT_EQ(text("pinTxt"), "1");
  EXPECT_EQ(text("pinSterics"), "*");
  clearAll(2);  // one more than there is to erase
  EXPECT_EQ(text("pinTxt"), "");

  type("739");
  driver->tap("keyEnter");  // too short is wrong too
  EXPECT_EQ(driver->sceneName(), "AtmLogin");
  type("5");
  EXPECT_TRUE(shown("error")) << "the message stays while there is something to clear";
  driver->tap("keyEnter");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");
}

TEST_F(Login, CancelSendsTheCardBackAndItCanBeInsertedAgain) {
  insertCard();
  type("12");
  driver->tap("keyEnter");
  ASSERT_TRUE(shown("error"));
  driver->tap("keyCancel");
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(shown("error"));
  EXPECT_EQ(text("pinTxt"), "");
  EXPECT_EQ(text("pinSterics"), "");
  EXPECT_EQ(login_t::obj->numberOfClicks, 0);

  // On its way back the card cannot be grabbed.
  driver->wait(0.7);
  EXPECT_EQ(card()->GetComponent<atm_pin_drag_t>(), nullptr);
  eng::Vec3 midway = card()->position();
  driver->press(midway);
  driver->move(eng::Vec3{0, 0, 0});
  driver->release();
  EXPECT_LT(card()->position().x, 1.88f);
  EXPECT_GT(card()->position().x, 1.75f) << "the return tween, not the finger, moves it";

  driver->wait(0.9);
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
  driver->press("atm_card");
  driver->move(eng::Vec3{1.0f, -3.5f, 0});
  driver->release();
  expectAt(card(), 1.88f, -3.27f);
  insertCard();
  type("7395");
  driver->tap("keyEnter");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");
}

TEST_F(Login, BackKeyGoesToModeSelectionAtAnyMoment) {
  driver->back();
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "Selection");

  open("AtmLogin");
  driver->press("atm_card");
  driver->move("card_slot");
  driver->wait(0.5);  // mid-insertion
  driver->back();
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "Selection");
}

TEST_F(Login, HomeButtonGoesToModeSelection) {
  startedClips();
  ASSERT_TRUE(driver->tap("homeButton"));
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "Selection");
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
    driver.reset();
    driver = std::make_unique<mm::GameDriver>(mm::GameDriver::Options{
        .game = app::game(), .dataDir = data / "save", .assetsDir = assets, .scene = "AtmLogin"});
  };
  run();
  EXPECT_EQ(pref("pinNumber"), "2580");
  EXPECT_EQ(text("hint"), "Your PIN is 2580");
  insertCard();
  type("2580");
  driver->tap("keyEnter");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");

  // A PIN that is not the configured default counts as one the child chose.
  driver->engine().settings().SetString("pinNumber", "7395");
  run();
  EXPECT_TRUE(shown("hintChanged"));
  EXPECT_EQ(text("pinCodeTxtHint"), "Your new PIN is 7395");
}

// A stored PIN the keypad cannot type (too long, too short, not digits) would lock the child
// out: it counts as none, the default comes back and one line says so.
TEST_F(CardGame, AStoredPinThatIsNotFourDigitsCountsAsNone) {
  for (const char* bad : {"12345", "123", "12a4", " 123",
                          "\xef\xbc\x91"
                          "234"}) {
    SCOPED_TRACE(bad);
    open("AtmLogin");
    driver->engine().settings().SetString("pinNumber", bad);
    open("AtmLogin");
    EXPECT_EQ(pref("pinNumber"), "7395");
    EXPECT_TRUE(shown("hint"));
    EXPECT_FALSE(shown("hintChanged"));
    auto log = driver->takeLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](auto& l) { return l.find("not four digits") != l.npos; }),
              1);
  }
  driver->engine().settings().SetString("pinNumber", "0042");
  open("AtmLogin");
  EXPECT_EQ(pref("pinNumber"), "0042") << "a PIN of four digits stays, leading zeros too";
}

}  // namespace
}  // namespace cardtest

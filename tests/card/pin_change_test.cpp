// The PIN change screen played end to end, and the login that then needs the new PIN.
#include "card_fixture.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/card/pinChangerController_t.h"
#include "game/card/pinchangerCollider_t.h"
#include "game/shell/StaticVariables.h"

namespace cardtest {
namespace {

// Drives the PIN change screen through its two fields and its keypad, and checks what it shows,
// stores and logs. A change has a fixed order: tap newPin, four digits, Enter, tap RePin, four
// digits, Enter; pinNumber is stored only once both entries match. StaticVariables::passwordNumber
// is 0 for the first field and 1 for the second. It is static and outlives a scene, as do the
// keypad hooks of pinchangerCollider_t, so tests that touch them check or restore them.
class PinChange : public CardGame {
 protected:
  void SetUp() override { open("PinChange"); }
  bool tappable(const std::string& field) const {
    return obj(field)->GetComponent<eng::Collider2D>()->enabled();
  }
  // Both fields filled and confirmed.
  void change(const std::string& first, const std::string& second) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_TRUE(driver->tap("newPin"));
    type(first);
    ASSERT_TRUE(driver->tap("keyEnter"));
    ASSERT_TRUE(driver->tap("RePin"));
    type(second);
    ASSERT_TRUE(driver->tap("keyEnter"));
  }
  // Looks for the text anywhere inside a line, so a PIN embedded in a longer message is found too.
  bool logged(const std::vector<std::string>& log, const std::string& needle) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }
};

TEST_F(PinChange, NewPinThenALoginThatNeedsItAndShowsIt) {
  // New PIN state: the arrow points at the first field, only that field can be tapped.
  expectAt(obj("Arrow"), 0, pinChangerController_t::kArrowNewPin.y, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_TRUE(tappable("newPin"));
  EXPECT_FALSE(tappable("RePin"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(interactable("keyEnter"));

  startedClips();
  ASSERT_TRUE(driver->tap("newPin"));
  EXPECT_TRUE(has(startedClips(), "buttonClick"));
  EXPECT_TRUE(shown("padButton"));
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_FALSE(tappable("newPin"));

  // Three digits are one short, so Enter stays off; the fourth turns it on and turns the digit
  // keys off.
  type("246");
  EXPECT_FALSE(interactable("keyEnter")) << "enter waits for four digits";
  type("8");
  EXPECT_EQ(text("pinSterics"), "****");
  EXPECT_TRUE(interactable("keyEnter"));
  EXPECT_FALSE(interactable("key1"));

  // The first Enter only moves the screen on to the second field: the keypad shuts, RePin becomes
  // tappable and the digit keys work again.
  driver->tap("keyEnter");
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(shown("pinSterics"));
  EXPECT_TRUE(shown("hidden1"));
  EXPECT_TRUE(tappable("RePin"));
  EXPECT_EQ(StaticVariables::passwordNumber, 1);
  expectAt(obj("Arrow"), 0, pinChangerController_t::kArrowRePin.y, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_TRUE(interactable("key1"));
  EXPECT_FALSE(interactable("keyEnter"));
  EXPECT_EQ(pref("pinNumber"), "") << "nothing is stored before the second entry";

  // Empties the log first, so that the two masked lines counted below come from the second entry
  // alone.
  driver->takeLog();
  ASSERT_TRUE(driver->tap("RePin"));
  EXPECT_TRUE(shown("padButton"));
  type("2468");
  EXPECT_EQ(text("pinSterics2"), "****");
  startedClips();
  driver->tap("keyEnter");
  EXPECT_TRUE(has(startedClips(), "atmInsert"));
  EXPECT_EQ(pref("pinNumber"), "2468");
  EXPECT_TRUE(shown("hidden2"));
  EXPECT_TRUE(shown("nextButton"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_EQ(obj("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);

  // The two check lines are masked; the PIN itself never reaches the log.
  auto log = driver->takeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "****"), 2);
  EXPECT_TRUE(logged(log, "yes"));
  EXPECT_FALSE(logged(log, "2468"));

  ASSERT_TRUE(driver->tap("nextButton"));
  driver->frames(1);
  ASSERT_EQ(driver->sceneName(), "AtmLogin");
  EXPECT_FALSE(shown("hint"));
  EXPECT_TRUE(shown("hintChanged"));
  EXPECT_EQ(text("pinCodeTxtHint"), "Your new PIN is 2468");
  EXPECT_EQ(pref("pinNumber"), "2468") << "the login keeps a changed PIN";

  insertCard();
  type("7395");
  driver->tap("keyEnter");
  EXPECT_TRUE(shown("error")) << "the old PIN no longer opens the menu";
  // The four wrong digits must go before the new PIN is typed, since a full field takes no more.
  clearAll(4);
  type("2468");
  driver->tap("keyEnter");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "AtmOptions");

  // A later run of the game still asks for the new PIN.
  open("AtmLogin");
  EXPECT_EQ(text("pinCodeTxtHint"), "Your new PIN is 2468");
}

TEST_F(PinChange, DifferentEntriesStoreNothingAndTheSecondStartsAgain) {
  change("1234", "1235");
  EXPECT_TRUE(shown("hint"));
  EXPECT_TRUE(shown("wrongMark")) << "a wrong answer shows its cross, not only its words";
  EXPECT_TRUE(shown("padButton")) << "the child types it again at once";
  EXPECT_EQ(pref("pinNumber"), "");
  EXPECT_EQ(text("pinTxt"), "1234") << "the first entry stays";
  // The hidden digits cannot be mended: the second field is empty, ready and pointed at.
  EXPECT_EQ(text("pinTxt2"), "");
  EXPECT_EQ(text("pinSterics2"), "");
  EXPECT_FALSE(interactable("keyEnter"));
  for (int d = 0; d <= 9; ++d) EXPECT_TRUE(interactable("key" + std::to_string(d)));
  driver->frames(2);
  EXPECT_NEAR(obj("Arrow")->position().x, pinChangerController_t::kArrowRePin.x, 0.05f);
  EXPECT_NEAR(obj("Arrow")->position().y, pinChangerController_t::kArrowRePin.y, 0.3f);

  // Typing again answers the message; a second mismatch brings it back.
  type("9");
  EXPECT_FALSE(shown("hint"));
  type("999");
  driver->tap("keyEnter");
  EXPECT_TRUE(shown("hint"));
  EXPECT_EQ(text("pinTxt2"), "");
  type("1234");
  driver->tap("keyEnter");
  EXPECT_EQ(pref("pinNumber"), "1234");
  EXPECT_TRUE(shown("hidden2"));
  EXPECT_FALSE(shown("hint"));
  EXPECT_EQ(alpha("Arrow"), 0.0f) << "nothing left to type: Next is the step";
}

// The keypad comes up at the foot, as on the other entry screens: the title, the instruction,
// both fields and the mismatch message stay in view above it, and the speaker clear of it; the
// mismatch's cross sits beside its words.
TEST_F(PinChange, TheKeypadCoversNothingToReadOrTap) {
  struct Box {
    float l, r, b, t;
  };
  auto box = [&](const std::string& name) {
    auto* o = driver->find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return Box{};
    eng::Vec2 size = o->GetComponent<eng::SpriteRenderer>()
                         ? o->GetComponent<eng::SpriteRenderer>()->size
                         : o->GetComponent<eng::TextLabel>()->box;
    const eng::Vec3 s = o->lossyScale(), p = o->position();
    return Box{p.x - size.x * s.x / 2, p.x + size.x * s.x / 2, p.y - size.y * s.y / 2,
               p.y + size.y * s.y / 2};
  };
  auto apart = [](Box a, Box b) { return a.r <= b.l || b.r <= a.l || a.t <= b.b || b.t <= a.b; };
  change("1234", "1243");
  ASSERT_TRUE(shown("padButton"));
  ASSERT_TRUE(shown("hint"));
  const Box pad = box("padButton");
  for (const char* above : {"howTo", "newPin", "RePin", "hint", "speakerButton"})
    EXPECT_TRUE(apart(pad, box(above))) << above << " under the keypad";
  EXPECT_GT(obj("title")->position().y, box("howTo").t);
  EXPECT_TRUE(apart(box("hint"), box("RePin")));
  for (const char* words : {"hintText", "hintAgain"})
    EXPECT_TRUE(apart(box("wrongMark"), box(words))) << "the cross over " << words;
}

TEST_F(PinChange, LeadingZeroIsKept) {
  // Handled as a number anywhere on its way to the hint, 0070 would come out as 70.
  change("0070", "0070");
  EXPECT_EQ(pref("pinNumber"), "0070");
  driver->tap("nextButton");
  driver->frames(1);
  EXPECT_EQ(text("pinCodeTxtHint"), "Your new PIN is 0070");
}

TEST_F(PinChange, BackspaceOnAnEmptyFieldAndAFullField) {
  driver->tap("newPin");
  startedClips();
  clearAll(1);
  EXPECT_TRUE(has(startedClips(), "digitalButton"));
  EXPECT_EQ(text("pinTxt"), "");
  // Clearing an empty field must not take the count below zero, or the digits typed next would be
  // miscounted.
  EXPECT_EQ(pinChangerController_t::obj->numberOfClicks, 0);
  EXPECT_FALSE(interactable("keyEnter"));

  type("9876");
  // A digit on a full field (as if a key were still enabled) counts but adds nothing.
  pinChangerController_t::obj->EnterPin(5);
  EXPECT_EQ(text("pinTxt"), "9876");
  // The count is now 5 while the text still has four digits, so the count can't be read as the
  // length of the entry, and Enter must stay on past four.
  EXPECT_EQ(pinChangerController_t::obj->numberOfClicks, 5);
  EXPECT_TRUE(interactable("keyEnter"));
}

TEST_F(PinChange, CancelStartsOverFromAnyState) {
  change("1111", "2222");
  ASSERT_TRUE(shown("hint"));
  driver->tap("keyCancel");
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(shown("hint"));
  EXPECT_FALSE(shown("hidden1"));
  EXPECT_TRUE(shown("pinSterics"));
  // The joined text is empty only if all four labels are.
  EXPECT_EQ(text("pinTxt") + text("pinTxt2") + text("pinSterics") + text("pinSterics2"), "");
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_TRUE(tappable("newPin"));
  EXPECT_FALSE(tappable("RePin"));
  expectAt(obj("Arrow"), 0, pinChangerController_t::kArrowNewPin.y, 0.21f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);

  // A full change after the cancel shows that no digit or count of the abandoned entries is left
  // to spoil the new one.
  change("3333", "3333");
  EXPECT_EQ(pref("pinNumber"), "3333");
}

TEST_F(PinChange, SecondVisitStartsAtTheFirstField) {
  change("4321", "4321");
  driver->tap("nextButton");
  driver->frames(1);
  driver->loadScene("PinChange");
  driver->frames(1);
  // The first visit left this at 1, so the screen has to reset it; otherwise the 5 typed below
  // would land in the second field.
  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  driver->tap("newPin");
  type("5");
  EXPECT_EQ(text("pinTxt"), "5");
  EXPECT_EQ(text("pinTxt2"), "");
}

// The field tap picks the keypad by the scene's name: its own on this screen, the bill
// payment's and the funds transfer's on theirs.
TEST_F(PinChange, FieldTapOpensTheKeypadOfTheScreenItIsOn) {
  auto* stubPad = driver->engine().scene()->create("stubPad");
  stubPad->SetActive(false);
  // The hook is static, so the original is kept here and put back at the end for the tests that
  // follow.
  auto saved = pinchangerCollider_t::billsKeypad;
  pinchangerCollider_t::billsKeypad = [stubPad] { return stubPad; };
  driver->tap("newPin");
  EXPECT_TRUE(shown("padButton"));
  EXPECT_FALSE(stubPad->activeSelf()) << "another screen's keypad stays shut here";

  // The same field on a screen named "BillsMenu" opens that screen's keypad.
  for (const char* scene : {"BillsMenu", "FundsTransfer"}) {
    SCOPED_TRACE(scene);
    driver->loadScene(scene);
    driver->frames(1);
    ASSERT_EQ(driver->sceneName(), scene);
    // Made after the scene has loaded, because an object belongs to the scene that was current
    // when it was created.
    auto* pad = driver->engine().scene()->create("stubPad");
    pad->SetActive(false);
    auto* f = driver->engine().scene()->create("stubField", nullptr, {-3.0f, 4.6f, 0});
    f->setLayer(eng::Layer::UI);
    f->AddComponent<eng::SpriteRenderer>("", eng::Vec2{0.5f, 0.5f}, 1000);
    f->AddComponent<eng::Collider2D>()->size = {0.5f, 0.5f};
    f->AddComponent<pinchangerCollider_t>();
    // This is a copy to restore later, while hook below is a reference to the static itself, so
    // assigning to hook changes what the field calls.
    auto before = std::string(scene) == "BillsMenu" ? pinchangerCollider_t::billsKeypad
                                                    : pinchangerCollider_t::fundsKeypad;
    auto& hook = std::string(scene) == "BillsMenu" ? pinchangerCollider_t::billsKeypad
                                                   : pinchangerCollider_t::fundsKeypad;
    hook = [pad] { return pad; };
    driver->frames(1);
    // An earlier tap may have left 1 here; starting from 0 proves that the tap below sets it.
    StaticVariables::passwordNumber = 0;
    driver->tap("stubField");
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_EQ(StaticVariables::passwordNumber, 1) << "a field other than newPin is the second";
    EXPECT_FALSE(f->GetComponent<eng::Collider2D>()->enabled());
    hook = before;
  }
  // On the BillsMenu pass the loop put back the first stub, not the original, so this last step is
  // still needed.
  pinchangerCollider_t::billsKeypad = saved;
}

}  // namespace
}  // namespace cardtest

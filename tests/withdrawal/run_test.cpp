// A whole run of the game on the withdrawal screen: out of cash, out of receipt paper, then
// paying out; and what carries over between visits and runs.
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/shell/StaticVariables.h"
#include "game/withdrawal/cashDrag.h"
#include "game/withdrawal/screwDriverDrag.h"
#include "withdrawal_fixture.h"

namespace wdtest {
namespace {

using WithdrawalRun = WithdrawalTest;

TEST_F(WithdrawalRun, ThreeWithdrawalsServiceTheMachineThenPayOut) {
  // First accepted amount: the machine is out of cash; nothing is paid.
  typeAndEnter("150");
  EXPECT_TRUE(GameManager::Instance()->IsCash);
  EXPECT_FALSE(GameManager::Instance()->IsRecsipt);
  EXPECT_TRUE(shown("outofCash"));
  EXPECT_FALSE(shown("padButton"));
  EXPECT_FALSE(shown("cashpopup"));
  d().wait(2.05);
  EXPECT_TRUE(shown("cashpopup"));
  d().wait(1.0);
  EXPECT_NEAR(obj("screwDriver")->position().x, 2.5f, 1e-3);
  EXPECT_NE(obj("screwDriver")->GetComponent<screwDriverDrag>(), nullptr);

  // Out in an order of the child's choosing; back in the order of `screws`.
  loosenAll({2, 0, 3, 1});
  EXPECT_NEAR(obj("door")->position().y, -0.61f, 1e-3);
  d().wait(1.05);
  expectNear(obj("cash")->position(), {2.37f, -1.81f, 0});
  ASSERT_NE(obj("cash")->GetComponent<cashDrag>(), nullptr);
  dragItemTo("cash", obj("cashShadow")->position());
  EXPECT_EQ(obj("cash")->GetComponent<cashDrag>(), nullptr);
  EXPECT_EQ(colorOf("cashShadow"), eng::Color::white());
  d().wait(1.05);
  expectNear(obj("cash")->position(), obj("cashShadow")->position());
  EXPECT_EQ(order("cash"), 23);
  d().wait(1.0);
  EXPECT_NEAR(obj("door")->position().y, -1.8f, 1e-3);
  tightenAll();
  expectNear(obj("screwDriver")->position(), {3.77f, -1.65f, 0});
  d().wait(1.05);
  EXPECT_FALSE(shown("outofCash"));
  EXPECT_FALSE(shown("cashpopup"));
  EXPECT_FALSE(shown("padButton"));
  d().wait(1.0);
  EXPECT_TRUE(shown("padButton"));
  EXPECT_EQ(amountText(), "");
  EXPECT_EQ(countShown("oneHundred") + countShown("fifty"), 0);

  // Second: out of receipt paper.
  typeAndEnter("100");
  EXPECT_TRUE(GameManager::Instance()->IsRecsipt);
  EXPECT_TRUE(shown("outofRecepit"));
  EXPECT_FALSE(shown("padButton"));
  d().wait(2.05);
  EXPECT_TRUE(shown("recepitPopup"));
  d().wait(1.5);
  EXPECT_NEAR(obj("reciptDoor")->position().y, -2.7f, 1e-3);
  d().wait(1.0);
  EXPECT_NEAR(obj("roll")->position().x, 1.8f, 1e-3);
  dragItemTo("roll", obj("rollShadow")->position());
  d().wait(1.05);
  EXPECT_EQ(order("roll"), 33);
  d().wait(1.5);
  EXPECT_NEAR(obj("reciptDoor")->position().y, -1.82f, 1e-3);
  d().wait(2.05);
  EXPECT_FALSE(shown("outofRecepit"));
  EXPECT_FALSE(shown("recepitPopup"));
  EXPECT_TRUE(shown("padButton"));
  EXPECT_EQ(countShown("oneHundred") + countShown("fifty"), 0);

  // Third: 150 pays one note of 100 and one of 50, on the timeline from the enter press.
  d().takeLog();
  d().takeSounds();
  typeAndEnter("150");
  auto log = d().takeLog();
  EXPECT_TRUE(has(log, "value150"));
  EXPECT_TRUE(has(log, "prefix1"));
  EXPECT_TRUE(has(log, "postfix50"));
  EXPECT_EQ(soundStarts("slip"), 1);  // with the enter press
  EXPECT_TRUE(shown("textLid"));
  EXPECT_FALSE(shown("closeLid"));
  EXPECT_TRUE(shown("padButton"));
  d().wait(0.25);
  EXPECT_FALSE(shown("padButton"));
  d().wait(0.4);  // 0.65 s
  EXPECT_EQ(countShown("oneHundred"), 0);
  d().wait(0.1);  // 0.75 s
  ASSERT_EQ(countShown("oneHundred"), 1);
  auto* first = shownNamed("oneHundred")[0];
  EXPECT_EQ(first->GetComponent<eng::SpriteRenderer>()->order, 3);
  expectNear(first->position(), withDrawlController_t::kNoteOut, 0.2f);
  d().wait(1.9);  // 2.65 s
  EXPECT_NEAR(first->position().y, withDrawlController_t::kNoteRowY, 1e-3);
  EXPECT_EQ(countShown("fifty"), 0);
  d().wait(0.1);  // 2.75 s
  ASSERT_EQ(countShown("fifty"), 1);
  EXPECT_EQ(shownNamed("fifty")[0]->GetComponent<eng::SpriteRenderer>()->order, 4);
  EXPECT_EQ(StaticVariables::noteSort, 5);
  d().wait(1.9);  // 4.65 s
  EXPECT_TRUE(shown("textLid"));
  EXPECT_TRUE(shown("text1"));
  d().wait(0.1);  // 4.75 s
  EXPECT_FALSE(shown("textLid"));
  EXPECT_TRUE(shown("closeLid"));
  EXPECT_FALSE(shown("text1"));
  EXPECT_FALSE(shown("text2"));
  d().takeSounds();
  d().wait(1.9);  // 6.65 s
  EXPECT_FALSE(shown("slip"));
  EXPECT_FALSE(shown("nextbutton"));
  d().wait(0.1);  // 6.75 s
  EXPECT_TRUE(shown("slip"));
  EXPECT_TRUE(shown("nextbutton"));
  EXPECT_EQ(obj("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);
  auto sounds = d().takeSounds();
  auto started = [&](const std::string& clip) {
    for (auto& s : sounds)
      if (s.start && s.clip.rfind(clip, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(started("slip"));
  EXPECT_TRUE(started("celebration"));
  EXPECT_TRUE(has(d().takeLog(), "sound"));
  EXPECT_EQ(countShown("oneHundred"), 1);
  EXPECT_EQ(countShown("fifty"), 1);

  // A later visit in the same run pays at once, with notes above the earlier ones.
  d().loadScene("WithDrawal");
  typeAndEnter("100");
  d().wait(0.75);
  ASSERT_EQ(countShown("oneHundred"), 1);
  EXPECT_EQ(shownNamed("oneHundred")[0]->GetComponent<eng::SpriteRenderer>()->order, 5);
  d().wait(2.0);
  EXPECT_TRUE(shown("slip"));
  EXPECT_TRUE(shown("textLid"));  // a multiple of 100 leaves the lid as it is
  EXPECT_FALSE(shown("closeLid"));
}

TEST_F(WithdrawalRun, FromTheOptionsMenuThroughBothRefillsToThePayOut) {
  d().loadScene("AtmOptions");
  ASSERT_TRUE(d().tap("atmButtonOptions0"));
  d().frames(1);
  ASSERT_EQ(d().sceneName(), "WithDrawal");
  doCashRefill({3, 1, 0, 2});
  doReceiptRefill();
  d().takeLog();
  typeAndEnter("200");
  EXPECT_TRUE(has(d().takeLog(), "prefix2"));
  d().wait(4.75);
  EXPECT_EQ(countShown("oneHundred"), 2);
  ASSERT_TRUE(d().tap("nextbutton"));
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmLogin");
  EXPECT_EQ(eng::Prefs().GetString("lvl2"), "true");

  // Back through the menu in the same run: the machine is ready and pays at once.
  d().loadScene("AtmOptions");
  ASSERT_TRUE(d().tap("atmButtonOptions0"));
  d().frames(1);
  typeAndEnter("50");
  EXPECT_FALSE(shown("outofCash"));
  EXPECT_FALSE(shown("outofRecepit"));
  d().wait(0.75);
  EXPECT_EQ(countShown("fifty"), 1);
}

// However large the amount, the pay-out ends within seconds with a few notes, laid side by
// side wholly on screen, each value in sight; the last note of 100 stands for the rest.
TEST_F(WithdrawalRun, AnyPayOutEndsWithinEightSecondsWithAFewNotesSideBySideOnScreen) {
  struct Case {
    const char* amount;
    std::vector<std::string> values;  // left to right
    const char* bundle;               // the count on the last note of 100, if any
  };
  const Case cases[] = {{"150", {"100", "50"}, ""},
                        {"50", {"50"}, ""},
                        {"400", {"100", "100", "100", "100"}, ""},
                        {"50000", {"100", "100", "100", "100", "100", "100"}, "x495"},
                        {"950", {"100", "100", "100", "100", "100", "50"}, "x5"}};
  readyMachine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    d().loadScene("WithDrawal");
    typeAndEnter(c.amount);
    double waited = 0;
    while (!shown("nextbutton") && waited < 30) {
      d().wait(0.25);
      waited += 0.25;
    }
    EXPECT_LE(waited, 8.0) << "the child waits too long for the money";
    d().wait(2.0);  // every slide has ended
    std::vector<eng::GameObject*> notes = shownNamed("oneHundred");
    for (auto* f : shownNamed("fifty")) notes.push_back(f);
    std::sort(notes.begin(), notes.end(),
              [](auto* a, auto* b) { return a->position().x < b->position().x; });
    ASSERT_EQ(notes.size(), c.values.size());
    std::string bundle;
    for (size_t i = 0; i < notes.size(); ++i) {
      auto* n = notes[i];
      auto* pic = n->GetComponent<eng::SpriteRenderer>();
      const float halfW = pic->size.x / 2, halfH = pic->size.y / 2;
      // In the family's money: dollars where the system names no region.
      EXPECT_EQ(n->findChild("value")->GetComponent<eng::TextLabel>()->text, "$" + c.values[i]);
      EXPECT_GE(n->position().x - halfW, -2.42f) << "a note lies under the home button";
      EXPECT_LE(n->position().x + halfW, 3.333f);
      EXPECT_GE(n->position().y - halfH, -5.0f) << "a note hangs below the window's edge";
      if (i + 1 < notes.size()) {
        // The next note leaves this one's value in sight.
        auto* value = n->findChild("value");
        const float valueRight =
            value->position().x + value->GetComponent<eng::TextLabel>()->room().x / 2;
        const float nextLeft = notes[i + 1]->position().x -
                               notes[i + 1]->GetComponent<eng::SpriteRenderer>()->size.x / 2;
        EXPECT_LE(valueRight, nextLeft + 1e-3f);
      }
      if (auto* count = n->findChild("count"); count && count->activeSelf())
        bundle = count->GetComponent<eng::TextLabel>()->text;
    }
    EXPECT_EQ(bundle, c.bundle);
  }
}

// The voice follows the servicing: once the money is in, the popup and the voice say to screw
// the door shut (the quiet while's repeat too, not "open the door"); once serviced, the machine
// asks for the amount again aloud, its question back into view with the keypad rather than
// only when the quiet while is up.
TEST_F(WithdrawalRun, TheVoiceFollowsTheServicingToTheAmountAgain) {
  const std::vector<std::string> question{"withdrawal.howMuch", "withdrawal.typeIt"};
  auto voices = [&] {
    std::vector<std::string> out;
    for (auto& e : d().takeSounds())
      if (e.start && !e.voice.empty()) out.push_back(e.voice);
    return out;
  };
  typeAndEnter("150");
  d().wait(3.05);
  loosenAll({0, 1, 2, 3});
  d().wait(1.05);
  voices();
  dragItemTo("cash", obj("cashShadow")->position());
  d().wait(2.05);
  EXPECT_FALSE(shown("text1")) << "the question shows beside the notice";
  EXPECT_EQ(obj("cashpopup")->findChild("words")->GetComponent<eng::TextLabel>()->messageId,
            "withdrawal.screwShut");
  d().wait(14);  // said, then once more after the quiet while
  EXPECT_EQ(voices(), (std::vector<std::string>{"withdrawal.screwShut", "withdrawal.screwShut"}));
  tightenAll();
  voices();
  d().wait(2.5);
  EXPECT_TRUE(shown("padButton"));
  d().wait(4);  // both lines, before any repeat
  EXPECT_EQ(voices(), question) << "after the cash";

  typeAndEnter("100");
  d().wait(4.55);
  dragItemTo("roll", obj("rollShadow")->position());
  d().wait(2.55);
  voices();
  d().wait(2.5);
  EXPECT_TRUE(shown("padButton"));
  d().wait(4);  // both lines, before any repeat
  EXPECT_EQ(voices(), question) << "after the paper";
}

TEST_F(WithdrawalRun, MachineStateComesBackWithEveryNewRun) {
  readyMachine();
  typeAndEnter("100");
  EXPECT_FALSE(shown("outofCash"));
  start(/*newProcess=*/true);
  EXPECT_FALSE(GameManager::Instance()->IsCash);
  EXPECT_FALSE(GameManager::Instance()->IsRecsipt);
  typeAndEnter("100");
  EXPECT_TRUE(shown("outofCash"));
}

TEST_F(WithdrawalRun, LeavingMidServiceEndsItsRoutinesAndTweensAndKeepsTheFlags) {
  typeAndEnter("50");
  d().wait(3.05);
  bringScrewDriverTo("screws0");
  circle(90, 12);
  d().wait(0.5);  // the screw is dropping, the controller waits on tweens
  ASSERT_GT(d().engine().tweens().count(), 0u);
  d().loadScene("AtmOptions");
  EXPECT_EQ(d().sceneName(), "AtmOptions");
  EXPECT_EQ(withDrawlController_t::obj, nullptr);
  EXPECT_EQ(d().engine().tweens().count(), 0u);
  for (auto* owner : d().engine().routineOwners())
    EXPECT_EQ(dynamic_cast<const withDrawlController_t*>(owner), nullptr);
  d().wait(3);  // nothing of the old screen may fire now
  EXPECT_TRUE(GameManager::Instance()->IsCash);

  // Back again: a fresh screen, and the machine now wants receipt paper.
  d().loadScene("WithDrawal");
  EXPECT_EQ(ctl().toUntie, 0);
  EXPECT_EQ(ctl().totie, 0);
  EXPECT_FALSE(ctl().stopPressing);
  typeAndEnter("50");
  EXPECT_TRUE(shown("outofRecepit"));
}

}  // namespace
}  // namespace wdtest

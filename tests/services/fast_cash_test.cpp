// Fast cash: one press, one note, the slip; the keys that must do nothing while it runs.
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/services/fastCashController_t.h"
#include "game/shell/StaticVariables.h"
#include "services_fixture.h"

namespace {
struct Note {
  int amount;
  const char* templ;
};
constexpr Note kNotes[] = {{10, "ten"}, {20, "twenty"}, {50, "fifty"}, {100, "oneHundred"}};
}  // namespace

// Plays all four amounts in one run, one visit each: every visit follows the same timeline and
// each note is drawn above the one before, since the sorting counter only grows.
TEST_F(ServiceScene, EachAmountPaysOneNoteOnTheTimelineAndTheNextButtonUnlocksTheStatement) {
  open("FastCash");
  int order = StaticVariables::noteSort;
  for (const auto& note : kNotes) {
    SCOPED_TRACE(note.amount);
    if (d().sceneName() != "FastCash") d().loadScene("FastCash");
    startedClips();
    ASSERT_TRUE(d().tap("amount" + std::to_string(note.amount)));
    const double t0 = now();
    auto clips = startedClips();
    EXPECT_EQ(count(clips, "digitalButton"), 2);  // the press and its Enter
    EXPECT_EQ(count(clips, "slip"), 1);
    EXPECT_TRUE(shown("textLid"));
    EXPECT_FALSE(shown("textLid1"));
    EXPECT_EQ(text("pinTxt"), "$" + std::to_string(note.amount));  // shown as money once pressed

    d().wait(0.2 + kFrameSlack);
    EXPECT_FALSE(shown("padButton"));
    // The note appears 0.7 s after the press, at the top of its slide.
    while (!d().find(note.templ) && now() - t0 < 2) d().frames(1);
    auto* copy = d().find(note.templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(now() - t0, 0.7, kFrameSlack);
    EXPECT_NEAR(copy->position().y, -4.167f, 0.01f);
    EXPECT_EQ(copy->GetComponent<eng::SpriteRenderer>()->order, order);
    EXPECT_EQ(StaticVariables::noteSort, order + 1);
    EXPECT_EQ(copy->findChild("value")->GetComponent<eng::TextLabel>()->text,
              "$" + std::to_string(note.amount));

    d().wait(2.0);
    EXPECT_NEAR(copy->position().y, -4.39f, 1e-3f);
    EXPECT_GE(copy->position().y - 0.6f, -5.0f) << "the note lies wholly on screen";
    EXPECT_TRUE(shown("textLid"));
    d().wait(2.0);
    EXPECT_FALSE(shown("textLid"));
    EXPECT_TRUE(shown("textLid1"));
    EXPECT_FALSE(shown("slip"));
    startedClips();
    ASSERT_GE(untilShown("slip"), 0);
    EXPECT_NEAR(now() - t0, 6.7, kFrameSlack);
    EXPECT_TRUE(shown("nextButton"));
    EXPECT_TRUE(shown("textLid1"));
    EXPECT_EQ(text("pinTxt"), "");
    EXPECT_GT(d().find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);
    clips = startedClips();
    EXPECT_EQ(count(clips, "slip"), 1);
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(),
                            [](auto& c) { return c.rfind("celebration", 0) == 0; }));
    EXPECT_FALSE(fastCashController_t::obj->stopPressing);
    // One note a visit.
    int notes = 0;
    for (auto* o : d().engine().allObjects())
      notes += o->name() == note.templ && o->activeInHierarchy();
    EXPECT_EQ(notes, 1);

    ASSERT_TRUE(d().tap("nextButton"));
    d().frames(1);
    EXPECT_EQ(d().sceneName(), "AtmLogin");
    EXPECT_EQ(pref("lvl4"), "true");
    ++order;
  }
}

TEST_F(ServiceScene, AnAmountWithoutANoteShowsTheSlipTwoSecondsSoonerAndLogsItsParts) {
  open("FastCash");
  fastCashController_t::obj->EnterPin("150");
  const double t0 = now();
  EXPECT_EQ(logWithoutCounters(),
            (std::vector<std::string>{"value150", "prefix1", "postfix50", "na jani wapis"}));
  EXPECT_NEAR(untilShown("slip"), 4.7, kFrameSlack);
  EXPECT_NEAR(now() - t0, 4.7, kFrameSlack);
  for (const auto& n : kNotes) EXPECT_EQ(d().find(n.templ), nullptr) << n.templ;
  EXPECT_EQ(StaticVariables::noteSort, 3);
}

TEST_F(ServiceScene, WhileCashComesOutEveryKeyOnlyBeeps) {
  open("FastCash");
  ASSERT_TRUE(d().tap("amount20"));
  startedClips();
  // A second amount before the pad goes, then backspace and cancel while the note slides.
  ASSERT_TRUE(d().tap("amount50"));
  d().wait(1.0);
  ASSERT_TRUE(d().tap("keyClear"));
  ASSERT_TRUE(d().tap("keyCancel"));
  auto clips = startedClips();
  EXPECT_EQ(count(clips, "digitalButton"), 3);
  EXPECT_EQ(count(clips, "slip"), 0);
  EXPECT_EQ(text("pinTxt"), "$20");
  d().frames(2);
  EXPECT_EQ(d().sceneName(), "FastCash");
  EXPECT_NE(d().find("twenty"), nullptr);
  EXPECT_EQ(d().find("fifty"), nullptr);

  // Once the slip is out, backspace and cancel go: Next is the way on.
  untilShown("slip");
  EXPECT_FALSE(shown("keyClear"));
  EXPECT_FALSE(shown("keyCancel"));
  EXPECT_TRUE(shown("nextButton"));
}

TEST_F(ServiceScene, CancelBeforeAnyAmountGoesBackToTheOptionsMenu) {
  open("FastCash");
  EXPECT_TRUE(shown("padButton"));
  EXPECT_FALSE(shown("slip"));
  EXPECT_FALSE(shown("nextButton"));
  ASSERT_TRUE(d().tap("keyCancel"));
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmOptions");
}

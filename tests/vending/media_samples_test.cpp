// The paged scroll view and the tween samples, in the developers' "Samples" scene.
#include <cmath>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/Basics.h"
#include "game/media/ScrollSnapRect.h"
#include "game/media/Sequences.h"
#include "vending_fixture.h"

namespace {
class SamplesTest : public VendingTest {
 protected:
  void SetUp() override {
    open("Samples");
    scroll = d().findAny("scrollView")->GetComponent<ScrollSnapRect>();
    pages = d().findAny("pages");
  }
  // Which page the view shows now, from where the pages stand.
  float shownPage() {
    return (scroll->gameObject().position().x - pages->position().x) / scroll->pageWidth;
  }
  void drag(float fromX, float toX) {
    const float y = scroll->gameObject().position().y;
    d().press(eng::Vec3{fromX, y, 0});
    d().move(eng::Vec3{(fromX + toX) / 2, y, 0});
    d().move(eng::Vec3{toX, y, 0});
    d().release();
    d().wait(scroll->snapTime + 0.1);
  }
  ScrollSnapRect* scroll = nullptr;
  eng::GameObject* pages = nullptr;
};
}  // namespace

TEST_F(SamplesTest, PreviousAndNextTurnOnePageClickAndStopAtTheEnds) {
  EXPECT_FALSE(interactable("prevButton")) << "no page before the first";
  struct Step {
    const char* button;
    int page;
  };
  for (const Step& s : {Step{"nextButton", 1}, Step{"nextButton", 2}, Step{"prevButton", 1}}) {
    d().takeSounds();
    ASSERT_TRUE(d().tap(s.button));
    EXPECT_EQ(soundStarts("buttonClick"), 1) << s.button;
    d().wait(scroll->snapTime + 0.1);
    EXPECT_EQ(scroll->currentPage(), s.page);
    EXPECT_NEAR(shownPage(), s.page, 1e-3);
  }
  d().tap("nextButton");
  d().wait(scroll->snapTime + 0.1);
  EXPECT_FALSE(interactable("nextButton")) << "no page after the last";
  auto icon = [&](int i) {
    return d().findAny("pageIcon" + std::to_string(i))->GetComponent<eng::SpriteRenderer>()->color;
  };
  EXPECT_EQ(icon(2), scroll->selectedColor);
  EXPECT_EQ(icon(0), scroll->unselectedColor);
  d().tap("pageIcon0");
  d().wait(scroll->snapTime + 0.1);
  EXPECT_EQ(scroll->currentPage(), 0);
}

TEST_F(SamplesTest, ADragSnapsToTheNearestPageAndAQuickSwipeTurnsOne) {
  struct Drag {
    float from, to;
    int page;  // where the view settles, starting from page 0 each time
  };
  const float w = scroll->pageWidth;
  // Presses start between the previous and next buttons, which sit at the view's sides.
  for (const Drag& g : {Drag{1.0f, 0.7f, 0},                // a nudge stays
                        Drag{1.5f, 1.5f - 0.4f * w, 1},     // short of half, but a swipe
                        Drag{-1.0f, 1.5f, 0},               // past the first page: back
                        Drag{2.0f, 2.0f - 0.7f * w, 1}}) {  // past half: the nearest page
    scroll->SetPage(0);
    d().wait(scroll->snapTime + 0.1);
    drag(g.from, g.to);
    EXPECT_EQ(scroll->currentPage(), g.page) << "drag from " << g.from << " to " << g.to;
    EXPECT_NEAR(shownPage(), g.page, 1e-3);
  }
}

TEST_F(SamplesTest, TheTweenSamplesLoopWithoutEnd) {
  auto* mover = d().findAny("moveCube");
  auto* spinner = d().findAny("rotateCube");
  auto* grower = d().findAny("scaleCube");
  const float x0 = mover->position().x;
  d().wait(1.0);
  EXPECT_NEAR(mover->position().x, x0 + 1.5f, 1e-3) << "out";
  EXPECT_NEAR(grower->localScale().x, 1.4f, 1e-3);
  d().wait(1.0);
  EXPECT_NEAR(mover->position().x, x0, 1e-3) << "and back";
  EXPECT_NEAR(grower->localScale().x, 1.0f, 1e-3);
  d().wait(0.5);
  const float a = spinner->localRotationZ();
  d().wait(0.5);
  EXPECT_NEAR(spinner->localRotationZ() - a, -90.0f, 1.0f) << "a full turn every two seconds";
  d().wait(30);
  EXPECT_NE(d().engine().tweens().countFor(mover), 0u);
  auto* seq = d().findAny("sequences")->GetComponent<Sequences>();
  EXPECT_GE(seq->sequencesPlayed, 8) << "4 s a sequence, started over each time";
  auto* cube = d().findAny("sequenceCube");
  EXPECT_NE(d().engine().tweens().countFor(cube), 0u);
}

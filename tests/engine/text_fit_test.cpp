// Fitting a text into its room with the game's own font widths.
#include "engine/text_fit.h"

#include <gtest/gtest.h>

#include "engine/font_metrics.h"
#include "engine/log.h"
#include "frontends/headless/game_driver.h"

namespace {

TEST(TextFit, ATextWrapsWhereItMayAndShrinksToItsFloorAtMost) {
  eng::Log log;
  auto font = eng::FontMetrics::load(mm::findAssets() / "fonts", log);
  ASSERT_TRUE(font);
  const float one = font->width("Push your card into the slot", false);
  ASSERT_GT(one, 5.0f);  // about half a line height a letter
  ASSERT_LT(one, 20.0f);
  EXPECT_GT(font->width("Push", true), font->width("Push", false));

  struct Case {
    const char* what;
    eng::TextBox box;
    float wantSize;  // 0: smaller than 0.4 and no less than 0.28
    int lines;
    bool fits;
  };
  const float w = one * 0.4f;  // the whole text on one line at size 0.4
  const Case cases[] = {
      {"room enough", {w * 1.1f, 0, false}, 0.4f, 1, true},
      {"a little too narrow: it shrinks", {w * 0.85f, 0, false}, 0, 1, true},
      {"it may wrap: two lines at full size", {w * 0.6f, 0, true}, 0.4f, 2, true},
      {"wrapping, but one line high: it shrinks", {w * 0.8f, 0.45f, true}, 0, 1, true},
      {"far too narrow: the floor, and it says so", {w * 0.3f, 0, false}, 0.28f, 1, false},
  };
  for (const auto& c : cases) {
    auto fit = eng::fitText(*font, "Push your card into the slot", false, 0.4f, 0.28f, c.box);
    if (c.wantSize > 0)
      EXPECT_NEAR(fit.fontSize, c.wantSize, 1e-4) << c.what;
    else
      EXPECT_TRUE(fit.fontSize < 0.4f && fit.fontSize >= 0.28f) << c.what << fit.fontSize;
    EXPECT_EQ(std::count(fit.text.begin(), fit.text.end(), '\n') + 1, c.lines) << c.what;
    EXPECT_EQ(fit.fits, c.fits) << c.what;
    if (c.fits) {
      EXPECT_LE(fit.width, c.box.width) << c.what;
    }
  }
}

}  // namespace

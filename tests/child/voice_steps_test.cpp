// The voice says the step the child is on: what to do after a mistake, and nothing that the
// screen has already left behind. Read as the script mode's `sounds` reports it (the voice id
// of each clip started).
#include <gtest/gtest.h>

#include "support/game_test.h"

namespace {

class VoiceSteps : public mm::test::GameTest {
 protected:
  // The voice ids started since the last look.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (auto& e : d().takeSounds())
      if (e.start && !e.voice.empty()) out.push_back(e.voice);
    return out;
  }
  // Voices heard over `seconds` of game time.
  std::vector<std::string> heardOver(double seconds) {
    d().wait(seconds);
    return heard();
  }
};

TEST_F(VoiceSteps, APinTypedDifferentlyTheSecondTimeIsToldToTypeItAgain) {
  open("PinChange");
  d().wait(1);
  ASSERT_TRUE(d().tap("newPin"));
  type("1234");
  ASSERT_TRUE(d().tap("keyEnter"));
  ASSERT_TRUE(d().tap("RePin"));
  type("1243");
  heard();
  ASSERT_TRUE(d().tap("keyEnter"));
  const std::vector<std::string> told{"pinChange.mismatch", "pinChange.typeAgain"};
  EXPECT_EQ(heardOver(6), told);
  // Told again only when it happens again.
  type("5");
  EXPECT_EQ(heardOver(1), std::vector<std::string>{});
  type("555");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(6), told);
}

}  // namespace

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

// A move that cannot work yet is never met with silence or a bare click: a soft "not quite"
// and, where it helps, the voice saying what to do.
TEST_F(VoiceSteps, WrongMovesGetAGentleSoundAndWhatToDo) {
  struct Case {
    const char* scene;
    std::vector<const char*> before;  // taps that set the moment up
    const char* tap;
    const char* voice;  // "" : the sound alone
  };
  const Case cases[] = {
      {"Food", {}, "okButton", "vending.insertCoin"},
      {"Food", {"coinButton", "!wait"}, "okButton", "vending.pickCode"},
      {"Food", {"coinButton", "!wait", "C"}, "okButton", "vending.pickCode"},
      {"PinChange", {"newPin", "key1", "key2", "key3"}, "keyEnter", "pinChange.howTo"},
      {"VendingMenu", {}, "rateButton", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.tap);
    open(c.scene);
    d().wait(5);  // the screen's own instruction said
    for (const char* t : c.before) {
      if (std::string(t) == "!wait")
        d().wait(3);
      else
        ASSERT_TRUE(d().tap(t)) << t;
    }
    d().wait(0.5);
    d().takeSounds();
    ASSERT_TRUE(d().tap(c.tap));
    d().frames(2);
    std::vector<std::string> clips, voices;
    for (auto& e : d().takeSounds())
      if (e.start) (e.voice.empty() ? clips : voices).push_back(e.voice.empty() ? e.clip : e.voice);
    EXPECT_TRUE(has(clips, "refused")) << "no gentle sound";
    EXPECT_EQ(voices, c.voice[0] ? std::vector<std::string>{c.voice} : std::vector<std::string>{});
  }
}

}  // namespace

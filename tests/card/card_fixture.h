#pragma once
// Plays the cash machine's card and PIN scenes headless, as a child would.
#include "support/game_test.h"

namespace cardtest {

using mm::test::expectAt;

class CardGame : public mm::test::GameTest {
 protected:
  // The card dragged from where it rests onto the slot, then the insertion played out.
  void insertCard() {
    ASSERT_TRUE(driver->press("atm_card"));
    driver->move(eng::Vec3{1.8f, -2.6f, 0});
    ASSERT_TRUE(driver->move("card_slot"));
    driver->release();
    driver->wait(1.6);
    ASSERT_TRUE(shown("padButton")) << "the keypad appears once the card is in";
  }
  void clearAll(int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(driver->tap("keyClear"));
  }
};

}  // namespace cardtest

// The shared entry-field tap target opens the keypad of the screen it is on.
#include "engine/collider.h"
#include "engine/game_object.h"
#include "game/card/pinchangerCollider_t.h"
#include "game/services/billController_t.h"
#include "game/services/fundsController_t.h"
#include "game/shell/StaticVariables.h"
#include "services_fixture.h"

TEST_F(ServiceScene, AFieldTapOpensTheKeypadOfTheScreenItIsOn) {
  open("BillsMenu");
  ASSERT_NE(billController_t::obj, nullptr);
  ASSERT_TRUE(d().tap("bill1"));
  startedClips();
  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_EQ(count(startedClips(), "buttonClick"), 1);
  auto* billPad = billController_t::obj->padButton;
  EXPECT_TRUE(billPad->activeInHierarchy());
  EXPECT_EQ(StaticVariables::passwordNumber, 0);  // a tap on the first field keeps it current

  // Same run, the other screen: its own keypad opens, and the bill screen's controller is gone.
  d().loadScene("FundsTransfer");
  EXPECT_EQ(billController_t::obj, nullptr);
  ASSERT_NE(fundsController_t::obj, nullptr);
  ASSERT_TRUE(d().tap("transferButton"));
  EXPECT_FALSE(fundsController_t::obj->padButton->activeInHierarchy());
  ASSERT_TRUE(d().tap("newPin"));
  EXPECT_TRUE(fundsController_t::obj->padButton->activeInHierarchy());
  EXPECT_FALSE(boxOn("newPin"));

  // A tap on the second field makes it current, whatever the first field holds.
  fundsController_t::obj->padButton->SetActive(false);
  d().findAny("RePin")->GetComponent<eng::Collider2D>()->setEnabled(true);
  ASSERT_TRUE(d().tap("RePin"));
  EXPECT_EQ(StaticVariables::passwordNumber, 1);
  EXPECT_TRUE(fundsController_t::obj->padButton->activeInHierarchy());
}

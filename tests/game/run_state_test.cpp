// A new run in the same process starts from the values a fresh program has, for every static
// of the game, without the assembly listing them.
#include <gtest/gtest.h>

#include "app/game.h"
#include "game/shell/GameManager.h"
#include "game/shell/StaticVariables.h"
#include "game/shell/finalControoler.h"
#include "game/withdrawal/screwTie.h"
#include "game/withdrawal/screwUntie.h"

TEST(RunState, ANewRunResetsEveryStaticOfTheGame) {
  StaticVariables::passwordNumber = 1;
  StaticVariables::showPad = true;
  StaticVariables::noteSort = 40;
  StaticVariables::billNumber = 2;
  StaticVariables::txt2 = true;
  GameManager::Instance()->IsCash = true;
  GameManager::Instance()->IsRecsipt = true;
  finalControoler::isPolicy = true;
  screwTie::count = 12;
  screwUntie::count = 34;

  app::resetProcessState();

  EXPECT_EQ(StaticVariables::passwordNumber, 0);
  EXPECT_FALSE(StaticVariables::showPad);
  EXPECT_EQ(StaticVariables::noteSort, 3);
  EXPECT_EQ(StaticVariables::billNumber, 0);
  EXPECT_FALSE(StaticVariables::txt2);
  EXPECT_FALSE(GameManager::Instance()->IsCash);
  EXPECT_FALSE(GameManager::Instance()->IsRecsipt);
  EXPECT_FALSE(finalControoler::isPolicy);
  EXPECT_EQ(screwTie::count, 0);
  EXPECT_EQ(screwUntie::count, 0);
}

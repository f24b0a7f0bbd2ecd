// The balance inquiry and the statement: the same hands-off sequence, two different endings.
#include <regex>
#include <set>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "services_fixture.h"

TEST_F(ServiceScene, TheBalanceInquiryShowsTheBalanceAndUnlocksTheVendingMachine) {
  open("BalanceInquiry");
  EXPECT_TRUE(shown("info"));
  EXPECT_FALSE(shown("slip"));
  EXPECT_FALSE(shown("nextButton"));
  EXPECT_EQ(count(startedClips(), "transectionProcessing"), 1);

  EXPECT_NEAR(untilShown("slip"), 5.0, kFrameSlack);
  EXPECT_FALSE(shown("info"));
  EXPECT_EQ(count(startedClips(), "slip"), 1);
  EXPECT_EQ(text("balanceTxt"), "");  // the balance comes with the next button

  EXPECT_NEAR(untilShown("nextButton"), 2.0, kFrameSlack);
  EXPECT_TRUE(std::regex_match(text("balanceTxt"), std::regex("Your balance is \\$[0-9],[0-9]{3}")))
      << text("balanceTxt");
  EXPECT_GT(d().find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);

  ASSERT_TRUE(d().tap("nextButton"));
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "Selection");
  EXPECT_EQ(pref("lvl7"), "true");
  EXPECT_EQ(prefInt("unlock"), 1);
  EXPECT_EQ(pref("lvl5"), "");
}

TEST_F(ServiceScene, TheBalanceIsAWholeNumberFrom5000Below7000AndChangesBetweenVisits) {
  std::set<int> seen;
  for (unsigned long long seed = 1; seed <= 120; ++seed) {
    open("BalanceInquiry", seed);
    untilShown("nextButton");
    std::smatch m;
    const std::string line = text("balanceTxt");
    ASSERT_TRUE(std::regex_match(line, m, std::regex("Your balance is \\$([1-9]),([0-9]{3})")))
        << line;
    const int balance = std::stoi(m[1].str() + m[2].str());
    EXPECT_GE(balance, 5000);
    EXPECT_LT(balance, 7000);
    seen.insert(balance);
  }
  EXPECT_GT(seen.size(), 100u);
  EXPECT_LT(*seen.begin(), 5300);
  EXPECT_GT(*seen.rbegin(), 6700);
}

TEST_F(ServiceScene, TheStatementPrintsNoBalanceAndUnlocksFundsTransfer) {
  open("Statement");
  EXPECT_TRUE(shown("info"));
  EXPECT_NEAR(untilShown("slip"), 5.0, kFrameSlack);
  EXPECT_NEAR(untilShown("nextButton"), 2.0, kFrameSlack);
  // The statement lines are on the slip; no balance line anywhere.
  EXPECT_EQ(text("date0"), "Dec 01");
  EXPECT_EQ(text("what0"), "Toy shop");
  EXPECT_EQ(text("sum0"), "-$12");
  for (auto* o : d().engine().allObjects()) {
    if (auto* t = o->GetComponent<eng::TextLabel>()) {
      EXPECT_EQ(t->text.find("Balance"), std::string::npos) << o->name();
    }
  }

  ASSERT_TRUE(d().tap("nextButton"));
  d().frames(1);
  EXPECT_EQ(d().sceneName(), "AtmOptions");
  EXPECT_EQ(pref("lvl5"), "true");
  EXPECT_EQ(pref("lvl7"), "");
  EXPECT_EQ(prefInt("unlock"), 0);
}

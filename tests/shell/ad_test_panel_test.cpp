// The developer's ad test panel: the consent panel, the rewarded counters and the rate prompt
// sample, with the scripted SDK.
#include "engine/sprite.h"
#include "game/media/AdsCallingScript.h"
#include "shell_fixture.h"

using AdTestPanel = ShellTest;

TEST_F(AdTestPanel, DecliningConsentStartsTheAdsWithNonPersonalisedRequests) {
  auto& d = run("AdTest");
  ASSERT_TRUE(shown("consentPanel"));
  ASSERT_TRUE(d.tap("declineButton"));
  EXPECT_FALSE(shown("consentPanel"));
  EXPECT_EQ(prefs().GetInt("ConsentSet"), 0);
  EXPECT_EQ(sdk->initializeCalls, 1);
  sdk->completeInitialization();
  d.frames(1);
  ASSERT_FALSE(sdk->interstitials.empty());
  EXPECT_EQ(sdk->interstitials[0]->requests.at(0).extras.at("npa"), "1");

  // Once answered, the panel stays closed and the ads start by themselves.
  run("AdTest");
  EXPECT_FALSE(shown("consentPanel"));
  EXPECT_EQ(sdk->initializeCalls, 1);
}

TEST_F(AdTestPanel, ThreeRewardedFailuresShowThree) {
  auto& d = run("AdTest");
  d.tap("acceptButton");
  sdk->completeInitialization();
  d.frames(1);
  d.tap("initButton");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.tap("rewardedButton"));
  EXPECT_EQ(component<eng::TextLabel>("failCOunt")->text, "3");
  EXPECT_EQ(component<eng::TextLabel>("successCount")->text, "0");

  sdk->rewardeds.back()->succeed();
  d.frames(1);
  d.tap("rewardedButton");
  sdk->rewardeds.back()->OnUserEarnedReward.raise();
  d.frames(1);
  EXPECT_EQ(component<eng::TextLabel>("successCount")->text, "1");
}

TEST_F(AdTestPanel, TheRatePromptSampleWritesItsLineWhenThePromptCloses) {
  auto& d = run("AdTest");
  d.tap("acceptButton");
  ASSERT_TRUE(d.tap("forcePromptButton"));
  ASSERT_TRUE(shown("ratePrompt"));
  EXPECT_FALSE(logged("Popup Closed -> Resume Game"));
  ASSERT_TRUE(d.tap("rateLaterButton"));
  EXPECT_FALSE(shown("ratePrompt"));
  EXPECT_TRUE(logged("Popup Closed -> Resume Game"));
}

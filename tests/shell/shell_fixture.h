#pragma once
// Runs of the real game with the scripted ads SDK, so a test sees what the game asks of the
// SDK and answers in its own time.
#include <memory>
#include <optional>
#include <string>

#include "game/media/MobAdsNetwork.h"
#include "platform/ads/scripted_ads.h"
#include "support/game_test.h"

class ShellTest : public mm::test::GameTest {
 protected:
  // A new run of the program in the same process, on the same data folder.
  mm::GameDriver& run(std::optional<std::string> scene = std::nullopt) {
    driver.reset();
    app::resetProcessState();
    sdk = std::make_shared<ads::ScriptedAdsSdk>();
    sdk->autoInitialize = autoInitialize;
    sdk->loadAnswer = loadAnswer;
    ads::installSdk(sdk);
    return open(std::move(scene), 1, false);
  }
  int clicks() { return soundStarts("buttonClick"); }

  void TearDown() override {
    driver.reset();
    ads::installSdk(nullptr);
  }

  bool autoInitialize = false;
  ads::ScriptedAdsSdk::Answer loadAnswer = ads::ScriptedAdsSdk::Answer::Manual;
  std::shared_ptr<ads::ScriptedAdsSdk> sdk;
};

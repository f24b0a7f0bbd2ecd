#pragma once
// The ad test panel: one button per ad operation and counters of rewarded successes and
// failures. Only a developer reaches it.
#include <memory>

#include "engine/engine.h"
#include "engine/references.h"
#include "engine/sprite.h"

class AdsCallingScript : public eng::Component {
 public:
  int success = 0;
  int fails = 0;
  eng::TextLabel* successCount = nullptr;
  eng::TextLabel* failCOunt = nullptr;

  void declareReferences(eng::References& r) const override {
    r.require("successCount", successCount);
    r.require("failCOunt", failCOunt);
  }
  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();
  void OnDestroy() override { life_.reset(); }

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

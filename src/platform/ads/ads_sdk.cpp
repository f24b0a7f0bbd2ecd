/*
 * Keeps one SDK pointer per run and builds the house-ads SDK whenever that pointer is found null,
 * so installing null takes effect on the next use.
 */
#include "platform/ads/ads_sdk.h"

#include "engine/run_state.h"
#include "platform/ads/house_ads.h"

namespace ads {

namespace {
std::shared_ptr<AdsSdk>& current() {
  static eng::PerRun<std::shared_ptr<AdsSdk>> sdk;
  return sdk.get();
}
}  // namespace

std::shared_ptr<AdsSdk> sdkShared() {
  if (!current()) current() = std::make_shared<HouseAdsSdk>();
  return current();
}

AdsSdk& sdk() { return *sdkShared(); }

void installSdk(std::shared_ptr<AdsSdk> s) { current() = std::move(s); }

}  // namespace ads

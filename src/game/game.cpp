#include "game/game.h"

#include "engine/engine.h"
#include "game/media/AudioScript.h"
#include "game/media/MobAdsNetwork.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameManager.h"
#include "game/shell/StaticVariables.h"
#include "game/shell/finalControoler.h"
#include "platform/ads/ads_sdk.h"
#include "platform/rate/house_rate_prompt.h"
#include "scenes/scenes.h"

namespace game {

void install(eng::Engine& engine) {
  GameConfig::load(engine.asset("config/game.json"), engine.log());
  scenes::registerBuildList(engine);
  if (auto* p = dynamic_cast<rate::HouseRatePrompt*>(&rate::prompt()))
    p->storeUrl = "market://details?id=" + GameConfig::get().packageName;
}

void resetProcessState() {
  StaticVariables::resetForNewRun();
  GameManager::resetForNewRun();
  AudioScript::instance = nullptr;
  finalControoler::isPolicy = false;
  MobAdsNetwork::resetForNewRun();
  ads::installSdk(nullptr);
  rate::installPrompt(nullptr);
}

}  // namespace game

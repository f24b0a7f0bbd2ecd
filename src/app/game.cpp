#include "app/game.h"

#include "app/access_voice.h"
#include "engine/engine.h"
#include "engine/run_state.h"
#include "game/media/AdsConsent.h"
#include "game/media/MobAdsNetwork.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/finalControoler.h"
#include "platform/rate/house_rate_prompt.h"
#include "scenes/parental_gate_panel.h"
#include "scenes/scenes.h"
#include "ui/focus_ring.h"

namespace app {

void install(eng::Engine& engine) {
  GameConfig::load(engine.asset("config/game.json"), engine.log());
  const GameConfig& config = GameConfig::get();
  MobAdsNetwork::settings = {.bannerId = config.bannerId,
                             .rewardedVideoId = config.rewardedVideoId,
                             .interstitialIds = config.interstitialIds,
                             .packageName = config.packageName};
  // The consent panel lives with the ads; the main menu's controller only needs to know
  // whether the panel is up.
  AdsConsent::policyShown = [](bool shown) { finalControoler::isPolicy = shown; };
  scenes::registerBuildList(engine);
  // No link leaves the game before a grown-up has passed the gate: the store page, the rate
  // link and any other.
  engine.linkGate = [](const std::string&, std::function<void(bool)> decide) {
    scenes::askGrownUp(std::move(decide));
  };
  grownUp::applySound(engine);
  ui::FocusRing::install(engine);
  installAccessVoice(engine);
  if (auto* p = dynamic_cast<rate::HouseRatePrompt*>(&rate::prompt()))
    p->storeUrl = "market://details?id=" + config.packageName;
}

void resetProcessState() {
  // Every static of the game is an eng::PerRun or eng::Published, which reset themselves.
  eng::resetRunState();
}

eng::GameHooks game() { return {.install = install, .resetProcessState = resetProcessState}; }

}  // namespace app

#include "game/game.h"

#include "engine/engine.h"
#include "game/media/AudioScript.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameManager.h"
#include "game/shell/StaticVariables.h"
#include "scenes/scenes.h"

namespace game {

void install(eng::Engine& engine) {
  GameConfig::load(engine.asset("config/game.json"), engine.log());
  scenes::registerBuildList(engine);
}

void resetProcessState() {
  StaticVariables::resetForNewRun();
  GameManager::resetForNewRun();
  AudioScript::instance = nullptr;
}

}  // namespace game

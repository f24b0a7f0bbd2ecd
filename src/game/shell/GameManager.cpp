#include "game/shell/GameManager.h"

GameManager* GameManager::instance = nullptr;

#include "game/shell/PurseShow.h"

#include "engine/game_object.h"
#include "game/shell/ChildMoney.h"

void PurseShow::Start() {
  on_ = childMoney::stepsOn();
  if (on_) amount->text = childMoney::text(childMoney::balances().purse);
  Update();
}

void PurseShow::Update() {
  const bool shown = on_ && !(makesWayFor && makesWayFor->activeInHierarchy());
  if (purse->activeSelf() != shown) purse->SetActive(shown);
}

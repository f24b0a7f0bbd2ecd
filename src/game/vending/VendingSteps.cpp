#include "game/vending/VendingSteps.h"

#include "engine/game_object.h"
#include "game/vending/ObjectTap.h"
#include "game/vending/PriceStep.h"
#include "game/vending/vendingController_t.h"

void VendingSteps::Update() {
  if (!machine) return;
  const bool done = machine->nextButton && machine->nextButton->activeSelf();
  const bool inTray = machine->tempObj && machine->tempObj->GetComponent<ObjectTap>();
  eng::GameObject* step = nullptr;
  auto* money = PriceStep::obj.get();
  if (done || (money && money->on()))
    step = nullptr;  // the money step says its own
  else if (inTray)
    step = takeTreat;
  else if (machine->padStoper)
    step = nullptr;  // the product is on its way down
  else if (machine->moenyCount > 0)
    step = pickCode;
  else
    step = insertCoin;
  for (auto* o : {insertCoin, pickCode, takeTreat})
    if (o && o->activeSelf() != (o == step)) o->SetActive(o == step);
}

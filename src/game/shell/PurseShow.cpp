#include "game/shell/PurseShow.h"

#include "game/shell/ChildMoney.h"

void PurseShow::Start() {
  const bool on = childMoney::stepsOn();
  gameObject().SetActive(on);
  if (on) amount->text = childMoney::text(childMoney::balances().purse);
}

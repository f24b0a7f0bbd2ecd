#pragma once
// What a vending machine adds for its money steps: the treats' prices, the purse's amount and
// coins, the machine's words, the way to the cash machine, and the glow and hand that help.
namespace eng {
class Scene;
}
class vendingController_t;

namespace scenes {

void buildPriceStep(eng::Scene& s, vendingController_t* machine);

}  // namespace scenes

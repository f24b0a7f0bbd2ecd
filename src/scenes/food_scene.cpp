/*
 * Describes the hot food machine as plain data and leaves all the building to buildVendingMachine.
 */
#include "scenes/scenes.h"
#include "scenes/vending_machine_kit.h"

namespace scenes {

// The third machine: hot food.
void buildFood(eng::Scene& s) {
  // Each product pairs its code with its picture. The codes run two to a letter, A1 to C2, and no
  // code appears twice.
  buildVendingMachine(s, {.title = "vending.food",
                          .body = "vend_machine_food.svg",
                          .background = "vend_bg_shop.svg",
                          .signColour = 0x1D2B53,
                          .products = {{"A1", "vend_food_burger.svg"},
                                       {"A2", "vend_food_pizza.svg"},
                                       {"B1", "vend_food_hotdog.svg"},
                                       {"B2", "vend_food_fries.svg"},
                                       {"C1", "vend_food_noodles.svg"},
                                       {"C2", "vend_food_taco.svg"}}});
}

}  // namespace scenes

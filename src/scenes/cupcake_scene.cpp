/*
 * Passes the cupcake machine's title, pictures and products to the same shared builder as the
 * chocolate machine, so the two scenes differ only in data.
 */
#include "scenes/scenes.h"
#include "scenes/vending_machine_kit.h"

namespace scenes {

// The second machine: cupcakes in four frostings, a doughnut and a berry cake.
void buildCupCake(eng::Scene& s) {
  // The product codes, A1 to C2, repeat the chocolate machine's; each is used once within this
  // list.
  buildVendingMachine(s, {.title = "vending.cupcakes",
                          .body = "vend_machine_cake.svg",
                          .background = "vend_bg_shop.svg",
                          .signColour = 0xFFFFFF,
                          .products = {{"A1", "vend_cake_pink.svg"},
                                       {"A2", "vend_cake_mint.svg"},
                                       {"B1", "vend_cake_choc.svg"},
                                       {"B2", "vend_cake_lemon.svg"},
                                       {"C1", "vend_cake_donut.svg"},
                                       {"C2", "vend_cake_berry.svg"}}});
}

}  // namespace scenes

/*
 * Describes one vending machine as data, its title, pictures, sign colour and six coded products,
 * and leaves all the building to buildVendingMachine.
 */
#include "scenes/scenes.h"
#include "scenes/vending_machine_kit.h"

namespace scenes {

// The first machine: bars, hearts, truffles, a lolly and a cookie, all chocolate.
void buildChocolate(eng::Scene& s) {
  // Designated initialisers must follow the order in which the fields are declared, so keep this
  // sequence when adding one.
  buildVendingMachine(s, {.title = "vending.chocolate",
                          .body = "vend_machine_choc.svg",
                          .background = "vend_bg_shop.svg",
                          .signColour = 0xFFFFFF,
                          .products = {{"A1", "vend_choc_bar_red.svg"},
                                       {"A2", "vend_choc_bar_blue.svg"},
                                       {"B1", "vend_choc_heart.svg"},
                                       {"B2", "vend_choc_truffle.svg"},
                                       {"C1", "vend_choc_lolly.svg"},
                                       {"C2", "vend_choc_cookie.svg"}}});
}

}  // namespace scenes

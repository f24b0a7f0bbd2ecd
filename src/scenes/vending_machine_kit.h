#pragma once
// The three vending machine scenes share one layout; each brings its own look and products.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

struct VendingProduct {
  const char* code;  // a letter button's name followed by a number button's name
  const char* picture;
};

struct VendingMachineLook {
  const char* title;  // message id of the word on the machine's sign
  const char* body;   // the machine picture, sign, window, shelves and slot included
  const char* background;
  unsigned signColour;                   // #rrggbb of the sign's text
  std::vector<VendingProduct> products;  // row by row: A1, A2, B1, B2, C1, C2
};

// Builds a machine scene: the machine, its products on three shelves of two, the keypad of
// letters A to C and numbers 1 and 2 with OK, the coin purse, and the cover, dimmer, glow,
// burst and next button the controller needs.
void buildVendingMachine(eng::Scene& s, const VendingMachineLook& look);

}  // namespace scenes

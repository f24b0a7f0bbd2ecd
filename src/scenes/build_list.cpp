/*
 * Registers each scene's name with the function that builds it. Position gives the index, so an
 * entry inserted in the middle shifts all those after it and puts the numbers beside them out of
 * step.
 */
#include "engine/engine.h"
#include "scenes/scenes.h"

namespace scenes {

// The build list: a scene's place here is its build index. The first entry opens the game.
void registerBuildList(eng::Engine& e) {
  e.addScene("MainMenu", buildMainMenu);              // 0
  e.addScene("Selection", buildSelection);            // 1
  e.addScene("AtmLogin", buildAtmLogin);              // 2
  e.addScene("AtmOptions", buildAtmOptions);          // 3
  // The options screen looks up this entry and the next six by name, so the spelling must match
  // its table exactly, capital D included. Its button 2, for example, asks for "FastCash" and gets
  // 6.
  e.addScene("WithDrawal", buildWithDrawal);          // 4
  e.addScene("BillsMenu", buildBillsMenu);            // 5
  e.addScene("FastCash", buildFastCash);              // 6
  e.addScene("Statement", buildStatement);            // 7
  e.addScene("FundsTransfer", buildFundsTransfer);    // 8
  e.addScene("BalanceInquiry", buildBalanceInquiry);  // 9
  e.addScene("PinChange", buildPinChange);            // 10
  e.addScene("VendingMenu", buildVendingMenu);        // 11
  e.addScene("Chocolate", buildChocolate);            // 12
  e.addScene("CupCake", buildCupCake);                // 13
  e.addScene("Food", buildFood);                      // 14
  e.addScene("Showcase", buildShowcase);              // 15
  e.addScene("AdTest", buildAdTest);                  // 16
  e.addScene("Samples", buildSamples);                // 17
  e.addScene("ParentsArea", buildParentsArea);        // 18
}

}  // namespace scenes

#pragma once
// The vending menu: three machines, opened one after the other. The first is always open,
// the second once "Chocolate" has been finished ("lvl9"), the third once "CupCake" has
// ("lvl10"). A machine button opens its scene by build index.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class vendingMenuController_t : public eng::Component {
 public:
  std::string lvl8, lvl9, lvl10;                 // the stored progress keys of the same names
  std::vector<eng::GameObject*> vendingButtons;  // in menu order; 1 and 2 start disabled

  void declareReferences(eng::References& r) const override {
    r.require("vendingButtons", vendingButtons);
  }
  void Start() override;
  void Update() override;

  void SelectOptioin(int val);
  void Homescene();
  // The star asks nothing of the child: a gentle sound says it was heard, nothing more.
  void Rateus();

 private:
  void enable(size_t index);
};

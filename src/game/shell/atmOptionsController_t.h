#pragma once
// The cash machine's menu of operations: seven option buttons, two always open, five opened
// one by one by the progress the child has made. A button opens its operation by build index.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class atmOptionsController_t : public eng::Component {
 public:
  std::vector<eng::GameObject*> atmButtonOptions;  // at least seven, 1 to 5 disabled by the scene
  std::string lvl2, lvl3, lvl4, lvl5, lvl6;        // the stored progress keys of the same names
  std::string lvl7, lvl8, lvl9, lvl10;

  void declareReferences(eng::References& r) const override {
    r.require("atmButtonOptions", atmButtonOptions);
  }
  void Start() override;
  void Update() override;

  void SelectOptioin(int buildIndex);

 private:
  void enable(size_t index);
  // A locked option wears its cover (a child named "locked" with the padlock).
  void showLocks();
};

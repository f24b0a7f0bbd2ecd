#pragma once
// The child's purse on a cash machine screen once the money is the child's own, with what it
// holds written in the currency; before that it is not there.
#include "engine/engine.h"

class PurseShow : public eng::Component {
 public:
  eng::TextLabel* amount = nullptr;

  void declareReferences(eng::References& r) const override { r.require("amount", amount); }
  void Start() override;
};

#pragma once
// A sample of chained tweens: one test object moves right, grows, turns yellow, comes back,
// shrinks and turns white again, each step started by the end of the one before, and the
// whole sequence starts over when it ends.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class Sequences : public eng::Component {
 public:
  eng::GameObject* cube = nullptr;
  float moveBy = 2.0f;
  double stepTime = 0.5;
  int sequencesPlayed = 0;  // whole sequences finished so far

  void declareReferences(eng::References& r) const override { r.require("cube", cube); }
  void Start() override;

 private:
  void playSequence();
  eng::Vec3 home_{};
};

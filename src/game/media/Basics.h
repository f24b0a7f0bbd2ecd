#pragma once
// A sample of the tweening facility: four test objects, each doing one thing in a loop
// without end (move back and forth, spin, grow and shrink, change colour).
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class Basics : public eng::Component {
 public:
  eng::GameObject* moveCube = nullptr;
  eng::GameObject* rotateCube = nullptr;
  eng::GameObject* scaleCube = nullptr;
  eng::GameObject* colorCube = nullptr;
  float moveBy = 1.5f;  // how far the moving object travels to the right
  double duration = 1.0;

  void declareReferences(eng::References& r) const override {
    r.require("moveCube", moveCube);
    r.require("rotateCube", rotateCube);
    r.require("scaleCube", scaleCube);
    r.require("colorCube", colorCube);
  }
  void Start() override;
};

#pragma once
#include "engine/engine.h"

// Keeps the hint arrow bobbing down and up (0.2 below where it starts, 0.5 s each way).
class DownArrowEffect : public eng::Component {
 public:
  void Start() override;
};

// The same bob sideways (0.2 to the right and back). No step of the game attaches it; a
// scene may, and the hint arrow's move removes it.
class LeftArrowEffect : public eng::Component {
 public:
  void Start() override;
};

#pragma once
// A sample of the rate prompt: at scene start it asks the prompt to show if due and writes a
// line when the prompt closes; two buttons count a custom event and force the prompt.
#include "engine/engine.h"

class TestScript : public eng::Component {
 public:
  void Start() override;
  void CountEvent();
  void ForcePrompt();
};

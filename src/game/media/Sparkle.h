#pragma once
// A lesson that has just opened sparkles once, so a child sees where to go next: little stars
// burst from its corners and fade. Which lessons have sparkled is kept on the device.
#include <string>

#include "engine/engine.h"

class Sparkle : public eng::Component {
 public:
  static constexpr double kSeconds = 1.4;
  void play();
  // Whether the lesson called `name` opens for the first time on this device; from now on it
  // counts as seen (the stored string "sparkled" lists the names, one space between).
  static bool firstTimeOpen(const std::string& name);
};

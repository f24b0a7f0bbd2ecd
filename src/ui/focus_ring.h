#pragma once
// The ring round what the keys or a switch will act on, and round a thing a child has tapped to
// carry to its place. Two bands, navy outside and yellow inside: against any colour behind
// them one of the two stands out at 3:1 or more, and they stand 9:1 against each other.
#include "engine/engine.h"

namespace ui {

class FocusRing : public eng::Component {
 public:
  static constexpr float kBand = 0.07f;  // each band's width, world units
  static constexpr float kGap = 0.04f;   // between the object's edge and the ring

  // Has the engine's focus drawn: the one ring of the run is made when first needed (a run
  // played by pointer alone never makes it) and kept across screens.
  static void install(eng::Engine& engine);
  static FocusRing& of(eng::Engine& engine);

  // Puts the rings where the focus and the carried thing are now.
  void follow();
  // Where the ring is drawn now (centre, half sizes of its inside); false when hidden.
  bool shownAround(eng::Vec2& centre, eng::Vec2& half) const;

 private:
  void place(eng::GameObject* ring, eng::GameObject* around);
  eng::GameObject* focus_ = nullptr;  // the ring on the focus
  eng::GameObject* carry_ = nullptr;  // the ring on a carried thing
};

}  // namespace ui

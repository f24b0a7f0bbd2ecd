#pragma once
// The hand that shows a drag to a child who cannot read yet: it appears on the thing to take,
// carries it (in mime) to where it goes, and fades. For the screws it circles round the screw
// the way the finger must turn. It sits on the hand's own object, which stays active
// (its clock runs) and only turns see-through between showings.
#include "game/media/IdleHint.h"

class DragHint : public IdleHint {
 public:
  // The fingertip's place in the hand picture, from its centre (world units at scale 1).
  static constexpr eng::Vec2 kTip{-0.035f, 0.51f};
  static constexpr double kMoveSeconds = 1.3;

  // A drag from one object to another (their places read at each showing).
  void showDrag(eng::GameObject* from, eng::GameObject* to);
  // The same, the hand held at `grip` from the first object's middle and let go at `drop` from
  // the second's: a tool is carried by its handle until its tip is on the place.
  void showDrag(eng::GameObject* from, eng::GameObject* to, eng::Vec3 grip, eng::Vec3 drop);
  // Circling round an object: counter-clockwise (loosening) or clockwise (tightening).
  void showCircle(eng::GameObject* around, bool counterClockwise);

  DragHint() { startWithScene = false; }

 protected:
  double showOnce() override;
  void hideNow() override;

 private:
  eng::Routine play(unsigned generation);
  void placeTip(eng::Vec3 at);
  void setAlpha(float a);
  eng::GameObject* from_ = nullptr;
  eng::GameObject* to_ = nullptr;
  eng::Vec3 grip_{}, drop_{};
  bool circle_ = false, counterClockwise_ = true;
  unsigned generation_ = 0;
};

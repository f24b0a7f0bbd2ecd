#pragma once
// Turning the screwdriver's top view on a screw by circling the pointer around it. The two
// turning components (screwUntie, screwTie) differ only in the direction that counts and in
// what they report when the screw is done.
#include "engine/engine.h"
#include "game/withdrawal/Notifications.h"

class withDrawlController_t;

class screwTurn : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box3D;
  // Turning steps a screw takes, whatever the size of each step.
  static constexpr int kStepsPerScrew = 90;

  float baseAngle = 0;  // at the press: the pointer's angle around the object minus its rotation
  Notifications pressed, moved, released;

  void Start() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  // The shortest signed turn from `current` to `target`, in (-180, 180].
  static float shortestTurn(float target, float current);

 protected:
  virtual int& classCount() = 0;
  // Whether a turn of `delta` degrees (counter-clockwise positive) goes the way that counts.
  virtual bool countsTurn(float delta) const = 0;
  virtual void screwDone(withDrawlController_t& controller) = 0;

 private:
  float pointerAngle(const eng::PointerEvent& e) const;
};

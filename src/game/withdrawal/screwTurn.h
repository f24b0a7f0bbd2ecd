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
  // A screw takes two full turns of the finger round it, however fast or slow the finger
  // goes and whatever the frame rate: the angle counts, not the moves.
  static constexpr float kDegreesPerScrew = 720;
  // How far a loose screw stands out of its hole (its scale over a tight one's).
  static constexpr float kRaisedScale = 1.35f;

  float baseAngle = 0;  // at the press: the pointer's angle around the object minus its rotation
  float turned() const { return turned_; }
  Notifications pressed, moved, released;

  // Each key or switch press (or tap on the turn button) turns the screw this far the way
  // that counts, with one ratchet click: four presses a screw.
  static constexpr float kStepDegrees = 180;

  void Start() override;
  void OnDestroy() override;
  // One step of the turn, for the routes that cannot circle a finger.
  void turnStep();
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
  // Whether the screw comes out as it turns (it rises), or goes in (it sinks).
  virtual bool loosens() const = 0;

 private:
  float pointerAngle(const eng::PointerEvent& e) const;
  // The screw follows the turn: it rotates with the screwdriver and rises or sinks.
  void showProgress() const;
  // Counts a turn of `delta` degrees the way that counts; the screw is done after enough.
  void advance(float delta, bool clickEachQuarter);
  void finishIfDone();
  float turned_ = 0;  // degrees turned the way that counts
  int clicks_ = 0;    // quarter turns heard so far
  bool done_ = false;
  eng::GameObject* turnButton_ = nullptr;
};

#pragma once
// The hint arrow "Arrow" points at the next thing the child should touch. Screens move it
// with downArrow and hide it by making its sprite fully transparent.

// Moves the hint arrow to (pX, pY), shows it and restarts its bob there.
void downArrow(float pX, float pY);
// Makes the hint arrow invisible; its bob goes on unseen.
void hideArrow();

// The screens that point the arrow carry the operation as their own.
class HintArrowUser {
 public:
  void downArrow(float pX, float pY) { ::downArrow(pX, pY); }
};

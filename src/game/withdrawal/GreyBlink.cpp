#include "game/withdrawal/GreyBlink.h"

#include "engine/game_object.h"

void startGreyBlink(eng::GameObject* obj) {
  if (!obj) return;
  eng::tween::cancel(obj);
  // A blink is motion too: with less of it the hint hand alone shows what to take.
  if (obj->engine().reducedMotion()) return;
  eng::tween::color(obj, {0.5f, 0.5f, 0.5f, 1}, 1.0).loops(-1, eng::LoopType::Restart);
}

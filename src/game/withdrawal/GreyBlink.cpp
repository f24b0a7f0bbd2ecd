#include "game/withdrawal/GreyBlink.h"

void startGreyBlink(eng::GameObject* obj) {
  if (!obj) return;
  eng::tween::cancel(obj);
  eng::tween::color(obj, {0.5f, 0.5f, 0.5f, 1}, 1.0).loops(-1, eng::LoopType::Restart);
}

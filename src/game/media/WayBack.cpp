#include "game/media/WayBack.h"

#include "game/media/AudioScript.h"

void WayBack::Update() {
  if (backKey && gameObject().engine().backReleased()) Leave();
}

void WayBack::Leave() {
  if (leaving_ || to.empty()) return;
  if (canLeave && !canLeave()) return;
  leaving_ = true;
  playCue(cue::click);
  if (beforeLeaving) beforeLeaving();
  gameObject().engine().LoadScene(to);
}

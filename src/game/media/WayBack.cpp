#include "game/media/WayBack.h"

#include "game/media/AudioScript.h"

void WayBack::Update() {
  if (backKey && gameObject().engine().backReleased()) Leave();
}

void WayBack::Leave() { leaveFor(to); }

void WayBack::GoHome() { leaveFor(home.empty() ? to : home); }

void WayBack::leaveFor(const std::string& where) {
  if (leaving_ || where.empty()) return;
  if (canLeave && !canLeave()) return;
  leaving_ = true;
  playCue(cue::click);
  if (beforeLeaving) beforeLeaving();
  gameObject().engine().LoadScene(where);
}

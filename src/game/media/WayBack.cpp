#include "game/media/WayBack.h"

#include "engine/game_object.h"
#include "game/media/AudioScript.h"
#include "platform/rate/rate_prompt.h"

void WayBack::Update() {
  if (backKey && gameObject().engine().backReleased()) Leave();
}

void WayBack::Leave() { leaveFor(to); }

void WayBack::GoHome() { leaveFor(home.empty() ? to : home); }

void WayBack::leaveFor(const std::string& where) {
  // A dialog for the grown-up holds the screen; the back key closes it instead.
  if (leaving_ || where.empty() || rate::prompt().showing()) return;
  if (canLeave && !canLeave()) return;
  leaving_ = true;
  playCue(cue::click);
  if (beforeLeaving) beforeLeaving();
  gameObject().engine().LoadScene(where);
}

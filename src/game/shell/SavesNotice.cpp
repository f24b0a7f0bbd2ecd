#include "game/shell/SavesNotice.h"

#include "engine/game_object.h"

namespace savesNotice {

Problem now(const eng::Settings& settings) {
  if (settings.file().empty()) return Problem::notKept;
  if (settings.notKept().empty()) return Problem::none;
  // A lasting copy that took writes before and refuses them now, against none at all.
  return settings.persistent() && (settings.writeRefused() || settings.storedRefused())
             ? Problem::notWritten
             : Problem::notKept;
}

const char* messageOf(Problem p) {
  switch (p) {
    case Problem::notKept:
      return "parents.savesNotKept";
    case Problem::notWritten:
      return "parents.savesNotWritten";
    case Problem::none:
      break;
  }
  return "";
}

}  // namespace savesNotice

void savesNoticeLine::Update() {
  const auto problem = savesNotice::now(gameObject().engine().settings());
  const bool show = problem != savesNotice::Problem::none && !(yieldTo && !yieldTo->text.empty());
  line->gameObject().SetActive(show);
  if (show && line->messageId != savesNotice::messageOf(problem))
    line->setMessage(savesNotice::messageOf(problem));
}

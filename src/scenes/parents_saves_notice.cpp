#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/shell/SavesNotice.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

eng::TextLabel* savesNoticeAt(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                              eng::Vec3 at, int order, eng::TextLabel* yieldTo) {
  auto* line = screenText(s, name, Msg{"parents.savesNotKept"}, at, 0.24f, kDeepRed, order, parent,
                          5.8f, true)
                   ->GetComponent<eng::TextLabel>();
  // The watcher stays active while the line comes and goes.
  auto* w = s.create(name + "Watch")->AddComponent<savesNoticeLine>();
  w->line = line;
  w->yieldTo = yieldTo;
  return line;
}

}  // namespace scenes::parents

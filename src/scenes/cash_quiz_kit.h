#pragma once
// What the cash machine adds for its money steps: the question over the display, the three
// amounts to tap, the treat of Enough for it and the glow that helps.
namespace eng {
class Scene;
}
class withDrawlController_t;
class DragHint;

namespace scenes {

void buildCashQuiz(eng::Scene& s, withDrawlController_t* machine, DragHint* hand);

}  // namespace scenes

#pragma once
// Whether the child's progress is kept on this device, said to a grown-up only (the parents'
// area and its privacy panel), never on a screen a child plays: a browser that keeps nothing
// (a private window, no IndexedDB, storage refused), a data folder that cannot be written, or
// a write refused now (a full disk or storage quota) that the game keeps trying again.
#include <string>

#include "engine/engine.h"
#include "engine/references.h"
#include "engine/sprite.h"

namespace savesNotice {

enum class Problem { none, notKept, notWritten };

Problem now(const eng::Settings& settings);
// The catalog message that tells a grown-up, empty for none.
const char* messageOf(Problem p);

}  // namespace savesNotice

// Shows the notice while there is one, in its own label; `yieldTo` (optional) is a label whose
// words take the place while it has any.
class savesNoticeLine : public eng::Component {
 public:
  eng::TextLabel* line = nullptr;
  eng::TextLabel* yieldTo = nullptr;
  void declareReferences(eng::References& r) const override { r.require("line", line); }
  void Start() override { Update(); }
  void Update() override;
};

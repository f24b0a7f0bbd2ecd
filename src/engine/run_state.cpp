#include "engine/run_state.h"

#include <vector>

namespace eng {

namespace {
// Made on first use, so values registered during static initialisation find it ready.
std::vector<std::function<void()>>& steps() {
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void onNewRun(std::function<void()> reset) { steps().push_back(std::move(reset)); }

void resetRunState() {
  for (auto& step : steps()) step();
}

}  // namespace eng

#pragma once
// Plays one of the other cash machine services headless, as a child would.
#include <algorithm>
#include <string>
#include <vector>

#include "support/game_test.h"

class ServiceScene : public mm::test::GameTest {
 protected:
  void open(const std::string& scene, unsigned long long seed = 1) {
    GameTest::open(scene, seed);
    driver->takeLog();
  }
  // Log lines other than the per-frame click counters that the keypad screens write (short
  // numbers without a leading zero; the entries the tests type are three or four digits).
  std::vector<std::string> logWithoutCounters() {
    std::vector<std::string> out;
    for (auto& l : driver->takeLog()) {
      const bool digits = !l.empty() && std::all_of(l.begin(), l.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
      const bool counter = digits && l.size() <= 2 && (l.size() == 1 || l[0] != '0');
      if (!counter) out.push_back(l);
    }
    return out;
  }
};

// One frame of slack either way for timeline checks.
constexpr double kFrameSlack = 1.5 / 60.0;

// mm-prefs-writer DIR [WRITES]: writes stored settings in a loop, as fast as it can, and says
// each write on standard output (flushed) once it has returned. The kill test kills it at
// random moments and checks that everything it said was written is still there.
//
// Every value only ever grows, so a later write may already be in the file when the process
// dies before saying so, but an earlier one can never be missing:
//   "counter"  integer, the number of the write round
//   "s0".."s39" strings, the round that wrote them last
//   "lvl2".."lvl10" = "true" and "unlock" = 1 once reached, as the game's progress keys.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mm-prefs-writer DIR [WRITES]\n");
    return 2;
  }
  long writes = argc > 2 ? std::atol(argv[2]) : -1;
  eng::Log log;
  eng::Settings s(argv[1], log);
  auto lines = log.take();
  std::printf("loaded %zu\n", lines.size());
  for (auto& l : lines) std::printf("log %s\n", l.c_str());
  std::fflush(stdout);
  for (long i = s.GetInt("counter") + 1; writes < 0 || writes-- > 0; ++i) {
    s.SetInt("counter", static_cast<int>(i));
    std::printf("int counter %ld\n", i);
    std::string slot = "s" + std::to_string(i % 40);
    s.SetString(slot, std::to_string(i));
    std::printf("str %s %ld\n", slot.c_str(), i);
    if (i % 7 == 0) {
      std::string key = "lvl" + std::to_string(2 + (i / 7) % 9);
      s.SetString(key, "true");
      std::printf("str %s true\n", key.c_str());
    }
    if (i % 50 == 0) {
      s.SetInt("unlock", 1);
      std::printf("int unlock 1\n");
    }
    std::fflush(stdout);
    if (!s.persistent()) {
      for (auto& l : log.take()) std::printf("log %s\n", l.c_str());
      std::printf("not persistent\n");
      return 1;
    }
  }
  // A change that met the other writer's lock waits in memory; it is saved before the end.
  while (!s.saveNow()) {
  }
  return 0;
}

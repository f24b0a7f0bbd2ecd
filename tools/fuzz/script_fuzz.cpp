// libFuzzer target: the script mode's command parser, fed any bytes as script lines.
//
// What must hold: no crash, and every line the script mode writes back is one JSON object.
// Each input plays on a fresh game so that a crash replays from its input alone.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"

namespace {
// Long runs are the script's right but teach the fuzzer nothing: skip lines that ask for
// more than a few seconds of game time, whatever spelling the number takes.
bool tooLong(const std::string& line) {
  std::istringstream ss(line);
  std::string cmd, arg, extra;
  ss >> cmd >> arg;
  if (cmd != "frames" && cmd != "wait") return false;
  if (ss >> extra) return false;  // a malformed command, refused by the parser
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(arg.c_str(), &end);
  if (end == arg.c_str()) return false;
  if (!std::isfinite(v)) return false;
  return cmd == "frames" ? v > 600 : v > 10;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static const auto assets = mm::findAssets();
  mm::GameDriver::Options o;
  o.game = app::game();
  o.assetsDir = assets;
  mm::GameDriver driver(o);
  std::ostringstream out;
  mm::ScriptRunner runner(driver, out);
  std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  int lines = 0;
  for (std::string line; std::getline(in, line) && lines < 64; ++lines) {
    if (tooLong(line)) continue;
    if (!runner.runLine(line)) break;
  }
  std::istringstream back(out.str());
  for (std::string l; std::getline(back, l);) {
    auto j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      fprintf(stderr, "script fuzz: not one JSON object: %s\n", l.c_str());
      abort();
    }
  }
  return 0;
}

#pragma once
// The real program run once with its standard error joined to its output, for tests that
// read what it said and how it ended.
#include <string>
#include <vector>

#include "child_process.h"

namespace reliability {

struct GameRun {
  int status = -1;  // exit status, 128 + signal, or -1 when it had to be killed
  std::string out;  // standard output and error together
};

// The program with `env` (NAME=value, or -u NAME) and `args`, on SDL's dummy drivers, its
// standard error joined to its output.
inline std::vector<std::string> command(const std::vector<std::string>& env,
                                        const std::vector<std::string>& args) {
  std::vector<std::string> c = {"/usr/bin/env"};
  c.insert(c.end(), env.begin(), env.end());
  c.insert(c.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                     "SDL_FRAMEBUFFER_ACCELERATION=0", "/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1",
                     MM_GAME_BINARY});
  c.insert(c.end(), args.begin(), args.end());
  return c;
}

inline GameRun run(const std::vector<std::string>& env, const std::vector<std::string>& args,
                   const std::string& input = "", double seconds = 60) {
  ChildProcess p(command(env, args));
  p.send(input);
  GameRun r;
  r.status = p.finishWithin(seconds);
  r.out = p.takeAll();
  return r;
}

}  // namespace reliability

#pragma once
// The script mode: one command a line, one JSON object a line back, flushed at once, so
// another program can drive the game line by line through a pipe.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "frontends/headless/game_driver.h"

namespace mm {

class ScriptRunner {
 public:
  // The longest command line taken: a command is a word and a few numbers or names, and a
  // longer line (from a broken pipe's garbage or a hostile page) is answered with an error
  // without ever being held whole.
  static constexpr size_t kMaxLine = 4096;

  ScriptRunner(GameDriver& driver, std::ostream& out) : driver_(driver), out_(out) {}
  // Runs every line of `in`; returns the exit status (1 if any command failed).
  int run(std::istream& in);
  // Runs a script file ("-" for standard input); a file that cannot be read (a folder, say)
  // is said on `err` and gives exit status 2.
  int runFile(const std::filesystem::path& file, std::ostream& err);
  // Runs one line; false once the run should end (quit, or the game quit).
  bool runLine(const std::string& line);
  bool failed() const { return failed_; }

  // Where `locate` says an object is: engine screen pixels (y up) to the front end's window
  // pixels, or page pixels in the browser. Unset: the screen flipped to y down.
  std::function<eng::Vec2(eng::Vec2)> toWindow;

 private:
  void error(const std::string& what);
  void tooLongLine();
  void dump(const std::string* name);
  GameDriver& driver_;
  std::ostream& out_;
  bool failed_ = false;
};

}  // namespace mm

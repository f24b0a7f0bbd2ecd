#pragma once
// The engine log: plain lines, no levels or prefixes beyond their text.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  void debug(std::string line);
  void error(std::string line);
  // Lines written since the last call.
  std::vector<std::string> take();
  const std::vector<std::string>& all() const { return all_; }
  // The error lines of the run (the newest, bounded as the history is).
  const std::vector<std::string>& errors() const { return errors_; }
  // Optional echo (the desktop build prints to stderr with --verbose).
  std::function<void(const std::string&, bool isError)> echo;

 private:
  std::vector<std::string> pending_;
  std::vector<std::string> all_;
  std::vector<std::string> errors_;
};

}  // namespace eng

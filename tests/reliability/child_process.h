#pragma once
// A program run as a child with its standard input and output on pipes, for tests that drive
// the real program and kill it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace reliability {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~ChildProcess() {
    kill(SIGKILL);
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
  }
  bool started() const { return pid_ > 0; }

  void send(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
      ssize_t n = ::write(toChild_, p, left);
      if (n <= 0) return;  // the child is gone
      p += n;
      left -= static_cast<size_t>(n);
    }
  }

  // Reads what has arrived, waiting at most `ms` for the first bytes; false at end of output.
  bool poll(int ms) {
    pollfd p{fromChild_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[65536];
    ssize_t n = ::read(fromChild_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    return true;
  }
  // Complete lines received so far (a line cut off by a kill is not complete).
  std::vector<std::string> takeLines() {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1)
      out.push_back(pending_.substr(start, nl - start));
    pending_.erase(0, start);
    return out;
  }
  // Waits for a line that starts with `prefix`, up to `seconds`; the lines read go to `seen`.
  bool waitFor(const std::string& prefix, double seconds, std::vector<std::string>& seen) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      bool open = poll(50);
      for (auto& l : takeLines()) {
        seen.push_back(l);
        if (l.rfind(prefix, 0) == 0) return true;
      }
      if (!open) return false;
    }
    return false;
  }

  // Kills the child and collects it; the output it wrote before dying stays readable.
  void kill(int sig) {
    if (pid_ <= 0) return;
    ::kill(pid_, sig);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = status;
    pid_ = -1;
  }
  // Reads the rest of the output of a child that has died.
  void drain() {
    while (poll(200)) {
    }
  }
  // Like finish, but kills the child if it has not ended within `seconds`: then -1.
  int finishWithin(double seconds) {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (pid_ > 0) {
      poll(20);
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        drain();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > end) {
        kill(SIGKILL);
        return -1;
      }
    }
    return -1;
  }
  void signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  // Everything received and not yet taken as lines.
  std::string takeAll() {
    std::string out;
    for (auto& l : takeLines()) out += l + "\n";
    out += pending_;
    pending_.clear();
    return out;
  }

  // Closes the child's input and waits for it to end by itself; its exit status.
  int finish() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
    drain();
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  int status_ = 0;
  std::string pending_;
};

}  // namespace reliability

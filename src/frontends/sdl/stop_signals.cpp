#include "frontends/sdl/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

namespace mmsdl {

namespace {

// How long the loop has to notice a stop signal before the program ends without it.
constexpr unsigned kGraceSeconds = 1;

volatile sig_atomic_t stopSignal = 0;
// A loop asleep on a still screen waits for an event, not for the flag: the handler writes a
// byte here and a thread of ours turns it into an event (a handler may not touch SDL's queue).
int wakePipe[2] = {-1, -1};

void onStop(int sig) {
  if (stopSignal != 0) ::_exit(128 + stopSignal);  // asked twice: no more waiting
  stopSignal = sig;
  ::alarm(kGraceSeconds);
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &byte, 1);
  }
}

void onGraceOver(int) { ::_exit(128 + stopSignal); }

void handle(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void catchStopSignals(void (*wake)()) {
  if (wake && wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC) == 0) {
    std::thread([wake] {
      char byte;
      while (::read(wakePipe[0], &byte, 1) < 0) {
      }
      wake();
    }).detach();
  }
  handle(SIGTERM, onStop);
  handle(SIGINT, onStop);
  handle(SIGALRM, onGraceOver);
}

bool stopRequested() { return stopSignal != 0; }

void stopSeen() { ::alarm(0); }

}  // namespace mmsdl

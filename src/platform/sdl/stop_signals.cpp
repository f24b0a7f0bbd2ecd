#include "platform/sdl/stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace mmsdl {

namespace {

// How long the loop has to notice a stop signal before the program ends without it.
constexpr unsigned kGraceSeconds = 1;

volatile sig_atomic_t stopSignal = 0;

void onStop(int sig) {
  if (stopSignal != 0) ::_exit(128 + stopSignal);  // asked twice: no more waiting
  stopSignal = sig;
  ::alarm(kGraceSeconds);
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

void catchStopSignals() {
  handle(SIGTERM, onStop);
  handle(SIGINT, onStop);
  handle(SIGALRM, onGraceOver);
}

bool stopRequested() { return stopSignal != 0; }

void stopSeen() { ::alarm(0); }

}  // namespace mmsdl

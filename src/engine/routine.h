#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   eng::Routine Foo::blink() {
//     co_await eng::wait(0.5);
//     ...
//   }
//   StartCoroutine(blink());
//
// A routine runs to its first wait at once when started, resumes in the first frame whose
// game time reaches the wait, and ends silently when its owner goes. Waits chain from the
// moment the previous wait was due, not from the frame that noticed it, so timelines do not
// drift with the frame rate; a routine resumes at most once per frame.
#include <exception>
#include <utility>

#include "engine/coroutine.h"

namespace eng {

class Routine {
 public:
  struct promise_type {
    double clock = 0;     // the routine's logical time
    double resumeAt = 0;  // when the pending wait is due
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.clock + (seconds > 0 ? seconds : 0);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

}  // namespace eng

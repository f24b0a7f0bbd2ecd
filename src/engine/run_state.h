#pragma once
// State that lasts for one run of the program: the game's statics. Each value registers how it
// goes back to its starting value when it is made, so a new run in the same process (the tests
// and the soak driver start many) begins as a fresh program does, and no hand-kept list of
// statics can miss one.
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

// Registers a step of the new-run reset; steps run in registration order.
void onNewRun(std::function<void()> reset);
// Puts every registered value back to its starting value.
void resetRunState();

// A value that goes back to its starting value on resetRunState. Reads and writes as the
// value itself; pointer-like values (raw or smart pointers) also take -> as the pointer does.
template <class T>
class PerRun {
 public:
  PerRun(T initial = T()) : initial_(initial), value_(std::move(initial)) {
    onNewRun([this] { value_ = initial_; });
  }
  PerRun(const PerRun&) = delete;
  PerRun& operator=(const PerRun&) = delete;

  PerRun& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }
  explicit operator bool() const requires requires(const T& t) { static_cast<bool>(t); }
  { return static_cast<bool>(value_); }
  decltype(auto) operator->() {
    if constexpr (std::is_pointer_v<T> || requires(T & t) { t.operator->(); })
      return (value_);
    else
      return &value_;
  }

 private:
  T initial_;
  T value_;
};

// The one published instance of a component class (the cue player, a screen's controller):
// the component publishes itself in Start and retracts in OnDestroy, and a new run starts with
// none. Retracting is a no-op for a component that a later one has replaced.
template <class T>
class Published {
 public:
  Published() {
    onNewRun([this] { current_ = nullptr; });
  }
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  void publish(T* c) { current_ = c; }
  void retract(const T* c) {
    if (current_ == c) current_ = nullptr;
  }
  T* get() const { return current_; }
  operator T*() const { return current_; }
  T* operator->() const { return current_; }

 private:
  T* current_ = nullptr;
};

}  // namespace eng

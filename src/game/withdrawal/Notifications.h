#pragma once
// A list of callbacks fired in the order they were added. The drag and turning components
// carry three of these (press, move, release) so other code can listen without subclassing.
#include <functional>
#include <utility>
#include <vector>

class Notifications {
 public:
  using Id = unsigned;
  Id add(std::function<void()> fn) {
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void fire() const {
    // A callback may add or remove others; the ones present now all run.
    auto copy = entries_;
    for (auto& e : copy)
      if (e.fn) e.fn();
  }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

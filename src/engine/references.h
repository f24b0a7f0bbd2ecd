#pragma once
// The references a component needs its scene builder to set. A component names them in
// declareReferences; after a builder runs, the engine writes one error line for each one left
// unset, naming the scene and the field, so that a builder that forgets one fails its tests
// instead of the game quietly doing nothing when the child taps.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class References {
 public:
  void require(const char* field, const void* ref) {
    if (!ref) missing_.emplace_back(field);
  }
  // A list (a vector or a fixed array of pointers) must have entries, and none of them null.
  template <class List>
  requires requires(const List& l) {
    l.size();
    l[0] == nullptr;
  }
  void require(const char* field, const List& list) {
    if (list.size() == 0) missing_.emplace_back(field);
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i]) missing_.push_back(std::string(field) + "[" + std::to_string(i) + "]");
  }
  // A callback the builder hands over must be there.
  template <class R, class... Args>
  void require(const char* field, const std::function<R(Args...)>& fn) {
    if (!fn) missing_.emplace_back(field);
  }
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  std::vector<std::string> missing_;
};

}  // namespace eng

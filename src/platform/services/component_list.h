#pragma once
// The components one service system runs, in the order they were set up. Components add
// themselves at set-up and leave in OnDestroy, which the world calls only in its cleanup phase
// (or outside frames), never while a system walks the list; set-up can happen mid-walk (an
// animator activating an object), so walkers go by index and re-read the size.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace cr {

template <class T>
class ComponentList {
 public:
  void Add(T& item) {
    assert(std::find(items_.begin(), items_.end(), &item) == items_.end() && "ComponentList: added twice");
    // Headroom beyond the doubling: components set up in play (an object activated mid-level)
    // find room left by the scene's own set-up.
    if (items_.size() == items_.capacity()) items_.reserve(2 * items_.size() + kHeadroom);
    items_.push_back(&item);
  }
  /// Keeps the order of the rest.
  void Remove(T& item) { std::erase(items_, &item); }
  std::size_t size() const { return items_.size(); }
  T& operator[](std::size_t i) const { return *items_[i]; }

 private:
  static constexpr std::size_t kHeadroom = 32;
  std::vector<T*> items_;
};

}  // namespace cr

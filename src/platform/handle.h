#pragma once
// Generation-checked handles to engine-owned things (objects, components, routines, tweens).
// A handle never dangles: once its target is destroyed the slot's generation moves on and the
// handle reads as none.
#include <cstdint>
#include <vector>

namespace cr {

/// Index into a slot table plus the generation the slot had when the handle was made.
/// Generation 0 is never used by a live slot, so a default Id is "none".
struct Id {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(Id, Id) = default;
};

/// A table of T* slots with generations: Insert gives an Id, Get checks it, Erase retires it.
template <class T>
class SlotTable {
 public:
  Id Insert(T* item) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({nullptr, 0});
      // Room for every slot on the free list, so that Erase never allocates.
      if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
    }
    Slot& s = slots_[index];
    s.item = item;
    s.generation = NextGeneration(s.generation);
    return {index, s.generation};
  }

  T* Get(Id id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.item : nullptr;
  }

  void Erase(Id id) {
    if (Get(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.item = nullptr;
    s.generation = NextGeneration(s.generation);
    free_.push_back(id.index);
  }

  void Reserve(std::size_t n) {
    slots_.reserve(n);
    free_.reserve(n);
  }

 private:
  struct Slot {
    T* item;
    std::uint32_t generation;
  };
  static std::uint32_t NextGeneration(std::uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace cr

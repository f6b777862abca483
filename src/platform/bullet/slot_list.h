#pragma once
// Records kept by index: removed slots are reused, so indices held by Bullet objects stay small
// and stable while a record lives.
#include <cassert>
#include <vector>

namespace cr {

template <class Record>
class SlotList {
 public:
  int Add() {
    if (!free_.empty()) {
      const int slot = free_.back();
      free_.pop_back();
      used_[Index(slot)] = true;
      return slot;
    }
    records_.emplace_back();
    used_.push_back(true);
    // Room for every slot on the free list, so that Remove never allocates.
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
    return static_cast<int>(records_.size()) - 1;
  }

  void Remove(int slot) {
    assert(used(slot) && "SlotList::Remove: slot not in use");
    records_[Index(slot)] = Record{};
    used_[Index(slot)] = false;
    free_.push_back(slot);
  }

  bool used(int slot) const { return slot >= 0 && slot < size() && used_[Index(slot)]; }
  int size() const { return static_cast<int>(records_.size()); }
  int capacity() const { return static_cast<int>(records_.capacity()); }
  Record& operator[](int slot) { return records_[Index(slot)]; }
  const Record& operator[](int slot) const { return records_[Index(slot)]; }

 private:
  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
  std::vector<Record> records_;
  std::vector<bool> used_;
  std::vector<int> free_;
};

}  // namespace cr

#pragma once
// VolumeOverlaps: how many of one item's volumes are inside each machine volume right now.
//
// An item can carry more than one volume (the runner's lead item has its own collider and a
// wide pick-up volume on a child), and each one enters a machine on its own, in the same
// physics step or a few steps apart. A machine counts once while any of the item's volumes is
// still inside it; it counts again only after all of them have left.
#include <array>
#include <cstdint>

#include "platform/handle.h"

namespace cr {

class VolumeOverlaps {
 public:
  /// Records one more of the item's volumes inside `machine`; true when it is the first.
  bool Enter(Id machine) {
    for (Entry& e : entries_)
      if (e.count > 0 && e.machine == machine) return ++e.count, false;
    Entry& slot = FreeOrOldest();
    slot = Entry{machine, 1, ++clock_};
    return true;
  }
  /// One of the item's volumes has left `machine`.
  void Exit(Id machine) {
    for (Entry& e : entries_)
      if (e.count > 0 && e.machine == machine) --e.count;
  }

 private:
  struct Entry {
    Id machine;
    int count = 0;
    std::uint64_t since = 0;
  };

  // A volume switched off inside a machine never reports leaving it; with a fixed number of
  // slots such a stale record is pushed out by newer ones instead of growing without end.
  Entry& FreeOrOldest() {
    Entry* oldest = &entries_[0];
    for (Entry& e : entries_) {
      if (e.count == 0) return e;
      if (e.since < oldest->since) oldest = &e;
    }
    return *oldest;
  }

  static constexpr int kSlots = 8;
  std::array<Entry, kSlots> entries_{};
  std::uint64_t clock_ = 0;
};

}  // namespace cr

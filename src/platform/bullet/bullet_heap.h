#pragma once
// Bullet's own allocations (its arrays, tree nodes, pair caches and algorithms) go through a pool
// of free lists by size: Bullet frees and takes memory of the same sizes again all the time (a
// tree node per moved leaf, a pair cache per new compound pair), so once a level has reached its
// peak a frame is served from the lists. Only blocks taken from the heap anew go through the
// counting malloc, so frame reports and tests see them as they see operator new.
#include <cstddef>

namespace cr {

class BulletHeap {
 public:
  /// Installs the pool as Bullet's allocator, filled, the first time any instance is made,
  /// before the owner creates any Bullet object; later instances find it set.
  BulletHeap();

  /// Tops every size class up to its share of free blocks.
  static void KeepFull();

  static void* Allocate(std::size_t size);
  static void Free(void* p);
};

}  // namespace cr

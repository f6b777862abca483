#include "platform/bullet/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include "platform/heap_counter.h"

namespace cr {

BulletHeap::BulletHeap() {
  // Memory Bullet took before this came through malloc too, so CountedFree takes it back alike.
  static const bool installed = (btAlignedAllocSetCustom(&CountedMalloc, &CountedFree), true);
  (void)installed;
}

}  // namespace cr

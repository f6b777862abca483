#include "platform/bullet/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/heap_counter.h"

namespace cr {

namespace {

// Blocks of 2^(kSmallestShift + c) bytes for class c; larger requests go to the heap each time.
constexpr int kSmallestShift = 4;
constexpr int kClasses = 13;  // up to 64 KiB
constexpr std::uint32_t kUnpooled = 0xffffffffu;
// Blocks each class holds from the start: what a level's busiest moment takes at once (a ball
// into a row of pins: per pin pair an algorithm, a pair cache and a manifold list of up to 1 KiB;
// the pair cache and the solver's arrays growing into blocks of up to 64 KiB; a hub area revealed:
// a broadphase proxy and tree node of 128 bytes per collider, for a few hundred colliders in one
// step), so that moment finds them ready instead of reaching the heap. About 1 MiB in all.
constexpr std::array<int, kClasses> kFilledBlocks = {256, 256, 256, 512, 256, 256, 256, 8, 8, 8, 4, 4, 2};

// Sits before every block handed to Bullet; the block keeps malloc's alignment.
struct alignas(std::max_align_t) Header {
  std::uint32_t sizeClass;
  Header* next;  ///< the next free block of the class, while this one is free
};

int ClassOf(std::size_t size) {
  int c = 0;
  while (c < kClasses && (std::size_t{1} << (kSmallestShift + c)) < size) ++c;
  return c;
}

struct FreeLists {
  std::mutex mutex;  // worlds on other threads share Bullet's one allocator
  std::array<Header*, kClasses> heads{};
  std::array<int, kClasses> free{};
};

std::size_t BytesOf(int sizeClass) { return std::size_t{1} << (kSmallestShift + sizeClass); }

// Never destroyed: Bullet objects freed during the program's exit still find the lists.
FreeLists& Lists() {
  static FreeLists* lists = new FreeLists;
  return *lists;
}

void Push(FreeLists& lists, Header* block) {
  block->next = lists.heads[block->sizeClass];
  lists.heads[block->sizeClass] = block;
  ++lists.free[block->sizeClass];
}

}  // namespace

void BulletHeap::KeepFull() {
  FreeLists& lists = Lists();
  std::lock_guard lock(lists.mutex);
  for (int c = 0; c < kClasses; ++c) {
    const auto i = static_cast<std::size_t>(c);
    while (lists.free[i] < kFilledBlocks[i]) {
      auto* block = static_cast<Header*>(CountedMalloc(sizeof(Header) + BytesOf(c)));
      if (block == nullptr) return;
      block->sizeClass = static_cast<std::uint32_t>(c);
      Push(lists, block);
    }
  }
}

BulletHeap::BulletHeap() {
  static const bool installed = (KeepFull(), btAlignedAllocSetCustom(&BulletHeap::Allocate, &BulletHeap::Free), true);
  (void)installed;
}

void* BulletHeap::Allocate(std::size_t size) {
  const int c = ClassOf(size);
  if (c < kClasses) {
    FreeLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    if (Header* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      --lists.free[static_cast<std::size_t>(c)];
      return block + 1;
    }
  }
  const std::size_t bytes = c < kClasses ? BytesOf(c) : size;
  auto* block = static_cast<Header*>(CountedMalloc(sizeof(Header) + bytes));
  if (block == nullptr) return nullptr;
  block->sizeClass = c < kClasses ? static_cast<std::uint32_t>(c) : kUnpooled;
  return block + 1;
}

void BulletHeap::Free(void* p) {
  if (p == nullptr) return;
  Header* block = static_cast<Header*>(p) - 1;
  if (block->sizeClass == kUnpooled) {
    CountedFree(block);
    return;
  }
  FreeLists& lists = Lists();
  std::lock_guard lock(lists.mutex);
  Push(lists, block);
}

}  // namespace cr

/*
 * Replaces the global operator new and delete so that each successful allocation through them adds
 * one to a shared atomic counter. Throwing forms go through AllocateOrThrow, nothrow forms
 * straight to Allocate, and CountedMalloc feeds the same counter. Frees are not subtracted, so the
 * count is a running total: the difference between two readings is the number of allocations made
 * between them.
 */
#include "platform/heap_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough throughout, since no other data is published through this counter.
std::atomic<std::uint64_t> allocations{0};

// Returns null only when no memory can be had and no new-handler frees any.
void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  if (size == 0) size = 1;  // every new must return a distinct pointer
  for (;;) {
    void* p = nullptr;
    // malloc already meets alignments up to max_align_t. Where that is 16, a type aligned to 64
    // takes the posix_memalign path.
    if (alignment <= alignof(std::max_align_t)) {
      p = std::malloc(size);
    } else if (posix_memalign(&p, alignment, size) != 0) {
      p = nullptr;
    }
    if (p != nullptr) {
      allocations.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    // A handler that returns may have freed memory, so the loop tries again. An exception must not
    // leave this noexcept function, or the program would terminate; null is returned instead,
    // which AllocateOrThrow turns into bad_alloc.
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    try {
      handler();
    } catch (...) {  // a handler that throws bad_alloc means "give up"
      return nullptr;
    }
  }
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* p = Allocate(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);
std::size_t Align(std::align_val_t a) { return static_cast<std::size_t>(a); }

}  // namespace

std::uint64_t cr::HeapAllocationCount() { return allocations.load(std::memory_order_relaxed); }

// Unlike operator new, this never runs the new-handler. A zero size asks for one byte, so null
// means failure.
void* cr::CountedMalloc(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) allocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void cr::CountedFree(void* p) { std::free(p); }

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, Align(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, Align(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, Align(a));
}

// malloc and posix_memalign memory both go back through free, whatever the form of delete.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

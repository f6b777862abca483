#pragma once
// Counts heap allocations made through any form of global operator new, so frame reports and
// tests can see whether a per-frame path allocates. The count comes with a replacement of the
// global operator new and delete (forwarding to malloc and free) that every program linked with
// the engine core takes in; counting is one relaxed atomic add per allocation.
#include <cstddef>
#include <cstdint>

namespace cr {

/// Allocations made through operator new since the program began, on every thread.
std::uint64_t HeapAllocationCount();

/// malloc that counts as operator new does, for libraries that take allocation hooks (Bullet);
/// the memory goes back through CountedFree.
void* CountedMalloc(std::size_t size);
void CountedFree(void* p);

}  // namespace cr

#pragma once
// Counts heap allocations made through any form of global operator new, so frame reports and
// tests can see whether a per-frame path allocates. The count comes with a replacement of the
// global operator new and delete (forwarding to malloc and free) that every program linked with
// the engine core takes in; counting is one relaxed atomic add per allocation.
#include <cstdint>

namespace cr {

/// Allocations made through operator new since the program began, on every thread.
std::uint64_t HeapAllocationCount();

}  // namespace cr

#pragma once
// Counts heap allocations made through any form of global operator new, so tests can check
// that steady-state per-frame paths allocate nothing. Every test executable links the
// replacement (alloc_counter.cpp); it forwards to malloc and free.
#include <cstdint>

namespace cr::test {

/// Allocations made through operator new since the program began, on every thread.
std::uint64_t AllocationCount();

}  // namespace cr::test

#pragma once
// The heap allocation count under the name the tests use; every test executable that asks for it
// takes in the counting operator new (platform/heap_counter.h).
#include <cstdint>

#include "platform/heap_counter.h"

namespace cr::test {

inline std::uint64_t AllocationCount() { return HeapAllocationCount(); }

}  // namespace cr::test

// The test allocation counter: every form of operator new counts once and returns usable,
// correctly aligned memory that the matching delete takes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "support/alloc_counter.h"

namespace cr {
namespace {

struct alignas(64) Wide {
  char bytes[64];
};

// Lets the pointer escape, so an optimising build cannot drop a new/delete pair it can see whole.
template <class T>
T* Escape(T* p) {
  asm volatile("" : : "g"(p) : "memory");
  return p;
}

bool AlignedTo(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(AllocCounterTest, EveryFormOfNewCountsOnce) {
  const std::uint64_t start = test::AllocationCount();
  int* one = Escape(new int(1));
  delete one;
  int* many = Escape(new int[3]{1, 2, 3});
  delete[] many;
  int* quiet = Escape(new (std::nothrow) int(2));
  delete quiet;
  int* quietMany = Escape(new (std::nothrow) int[2]);
  delete[] quietMany;
  Wide* wide = Escape(new Wide);  // aligned new and sized aligned delete
  EXPECT_TRUE(AlignedTo(wide, 64));
  delete wide;
  Wide* wides = Escape(new Wide[2]);
  EXPECT_TRUE(AlignedTo(wides, 64));
  delete[] wides;
  Wide* quietWide = Escape(new (std::nothrow) Wide);
  EXPECT_TRUE(AlignedTo(quietWide, 64));
  delete quietWide;
  void* raw = Escape(::operator new(0));  // zero bytes still gives a distinct pointer
  EXPECT_NE(raw, nullptr);
  ::operator delete(raw, std::size_t{0});
  void* rawAligned = Escape(::operator new(24, std::align_val_t{128}));
  EXPECT_TRUE(AlignedTo(rawAligned, 128));
  ::operator delete(rawAligned, std::align_val_t{128}, std::nothrow);
  EXPECT_EQ(test::AllocationCount() - start, 9u);
}

}  // namespace
}  // namespace cr

// Callback: inline storage, move-only ownership of the capture, no heap use.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "platform/callback.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

// Counts how many live copies of a capture exist, to catch double destruction and leaks.
struct Tracked {
  // Points at the test's own counter, which must outlive each Callback that holds a Tracked.
  int* live;
  explicit Tracked(int* counter) : live(counter) { ++*live; }
  // The new object counts itself and the moved-from one stays counted until its destructor runs. A
  // move therefore leaves the total unchanged only if the source capture is destroyed as well.
  Tracked(Tracked&& other) noexcept : live(other.live) { ++*live; }
  Tracked(const Tracked&) = delete;
  ~Tracked() { --*live; }
};

TEST(CallbackTest, OwnsItsCaptureThroughMovesResetsAndReassignment) {
  int live = 0;
  {
    Callback<int(int)> a = [t = Tracked(&live)](int x) { return x + 1; };
    EXPECT_EQ(live, 1);
    Callback<int(int)> b = std::move(a);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b(41), 42);
    Callback<int(int)> c = [t = Tracked(&live)](int x) { return x * 2; };
    EXPECT_EQ(live, 2);
    c = std::move(b);  // drops c's own capture, takes b's
    EXPECT_EQ(live, 1);
    EXPECT_EQ(c(1), 2);
    // The reference makes this a real self-move at run time without spelling out c = std::move(c),
    // which compilers may warn about.
    Callback<int(int)>& alias = c;
    c = std::move(alias);
    EXPECT_EQ(c(1), 2) << "self-assignment keeps the target";
    c = nullptr;
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(c);
    // Leaves c holding a capture at the end of the scope, so the final check covers the destructor
    // and not just the reset to nullptr.
    c = [t = Tracked(&live)](int) { return 0; };
  }
  EXPECT_EQ(live, 0) << "destruction releases the capture";
}

TEST(CallbackTest, KeepsMutableStateAndMoveOnlyCapturesWithoutTheHeap) {
  // Allocates before the baseline count is read, so only the work of the callbacks is measured.
  auto owned = std::make_unique<int>(7);
  std::array<char, 40> padding{};
  const std::uint64_t before = test::AllocationCount();
  Callback<int()> counter = [n = 0]() mutable { return ++n; };
  Callback<int()> moveOnly = [p = std::move(owned), padding] { return *p + padding[0]; };
  Callback<int()> moved = std::move(moveOnly);
  // Results go into locals and are checked after the count is compared, so nothing the assertions
  // allocate can enter it.
  const int first = counter();
  const int second = counter();
  const int value = moved();
  EXPECT_EQ(test::AllocationCount(), before);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(value, 7);
}

TEST(CallbackTest, NullFunctionPointerIsEmpty) {
  int (*none)() = nullptr;
  Callback<int()> fromNull = none;
  Callback<int()> fromFunction = +[] { return 3; };
  EXPECT_FALSE(fromNull);
  ASSERT_TRUE(fromFunction);
  EXPECT_EQ(fromFunction(), 3);
}

TEST(CallbackTest, CapacityIsAParameter) {
  std::array<char, 100> big{};
  big[99] = 5;
  Callback<int(), 112> wide = [big] { return big[99]; };
  EXPECT_EQ(wide(), 5);
}

}  // namespace
}  // namespace cr

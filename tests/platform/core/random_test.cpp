// Random: integer ranges exclude the upper bound, float ranges include both, seeds repeat.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/random.h"
#include "platform/world.h"

namespace cr {
namespace {

// Checks the bounds and the repeatability of Random by drawing many values from fixed seeds, so
// that a run gives the same result each time. The range tests check each draw against its bounds
// and also look for the values that must turn up. The seed test compares raw sequences taken by
// Draw, then the generators of two worlds.
TEST(RandomTest, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
  const struct {
    int min, max;
  } cases[] = {{0, 2}, {-3, 3}, {10, 11}, {-5, -1}};
  Random random(7);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
  EXPECT_EQ(random.Range(5, 4), 5);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit in an int, so computing max - min in int would
    // overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(wide, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, FloatRangeStaysInsideAndIncludesBothBounds) {
  Random random(1);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
  // Value() has 2^24 evenly spaced outcomes from 0 to 1; enough draws meet both ends.
  bool sawZero = false;
  bool sawOne = false;
  // The cap is 2^27 draws, eight for each of the 2^24 outcomes on average, and the loop ends as
  // soon as both ends have been seen.
  for (std::uint64_t i = 0; i < (1ull << 27) && !(sawZero && sawOne); ++i) {
    const float v = random.Value();
    sawZero = sawZero || v == 0.0f;
    sawOne = sawOne || v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne) << "the upper bound must be reachable";
}

// The generator is taken by reference, so each call continues where the last one stopped.
std::vector<std::uint64_t> Draw(Random& random, int n) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.NextU64());
  return out;
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = Draw(a, 64);
  EXPECT_EQ(first, Draw(b, 64));
  EXPECT_NE(first, Draw(c, 64));
  a.Seed(42);
  EXPECT_EQ(Draw(a, 64), first) << "reseeding starts the sequence over";

  // Two worlds made with one seed draw alike, so a headless run repeats.
  World w1(WorldConfig{.seed = 9});
  World w2(WorldConfig{.seed = 9});
  // The draws alternate between the worlds, so a generator shared by both would make them differ.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(w1.random().Range(0, 1000), w2.random().Range(0, 1000));
}

}  // namespace
}  // namespace cr

// The font's mipmap levels, made on the CPU: each the rounded mean of the blocks it covers.
#include "platform/sdl/mip_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace cr {
namespace {

// One byte per pixel, row by row without padding, so `pixels` holds width * height values.
struct HalveCase {
  const char* name;
  int width, height;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> half;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name.
void PrintTo(const HalveCase& c, std::ostream* out) { *out << c.name; }

class HalveImageTest : public ::testing::TestWithParam<HalveCase> {};

TEST_P(HalveImageTest, EachPixelIsTheRoundedMeanOfItsBlock) {
  const HalveCase& c = GetParam();
  EXPECT_EQ(HalveImage(c.pixels, c.width, c.height), c.half);
}

// For the first case, 0 + 1 + 1 + 0 = 2 over four pixels is 0.5, which gives 1. In the three-wide
// case both 90s sit in the last column, so they leave the result at 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HalveImageTest,
    ::testing::Values(HalveCase{"two by two rounds half up", 2, 2, {0, 1, 1, 0}, {1}},
                      HalveCase{"four by two keeps blocks apart", 4, 2, {0, 0, 255, 255, 0, 0, 255, 255}, {0, 255}},
                      HalveCase{"rows are packed", 2, 4, {10, 10, 10, 10, 200, 200, 200, 200}, {10, 200}},
                      HalveCase{"an odd last column is left out", 3, 2, {0, 0, 90, 0, 0, 90}, {0}},
                      HalveCase{"a single row halves to one", 4, 1, {40, 40, 80, 80}, {40, 80}},
                      HalveCase{"the last level stays one pixel", 1, 1, {7}, {7}}));

}  // namespace
}  // namespace cr

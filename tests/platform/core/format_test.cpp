// Number formats: F0 rounding, the general 7-digit form with its exponent thresholds, plain
// integers, and the buffer forms (same text, cut to small buffers, no heap).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/format.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatTest, F0RoundsHalvesAwayFromZeroWithoutSeparatorsOrNegativeZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "3"},         {-2.5, "-3"},         {0.5, "1"},       {-0.5, "-1"},
      {1.5, "2"},         {3.5, "4"},           {2.4999, "2"},    {-0.4, "0"},
      {-0.0, "0"},        {0.0, "0"},           {1234.0, "1234"}, {1234567.5, "1234568"},
      {99.5f, "100"},     {-1e-300, "0"},       {1e20, "100000000000000000000"},
      {kNaN, "NaN"},      {kInf, "Infinity"},   {-kInf, "-Infinity"},
      {0.49999999999999994, "0"},  // the largest double below one half must not round up
  };
  for (const auto& c : cases) EXPECT_EQ(FormatF0(c.value), c.text) << c.value;
}

TEST(FormatTest, GeneralPrintsUpToSevenSignificantDigitsWithoutTrailingZeros) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {20.5f, "20.5"},
      {20.0f, "20"},
      {0.1f, "0.1"},
      {-0.1f, "-0.1"},
      {-0.0f, "0"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {123.456f, "123.456"},
      {19.99f, "19.99"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.000015f, "1.5E-05"},
      {0.0000015f, "1.5E-06"},
      {10000000.0f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {9999999.5f, "1E+07"},  // rounds up into the exponent form
      {1234567.5f, "1234568"},  // an exact tie: away from zero, not to even
      {1234568.5f, "1234569"},
      {-1234567.5f, "-1234568"},
      {3.0e38f, "3E+38"},
      {1.0e-38f, "1E-38"},  // not the exact binary value's 9.999999E-39
      {1.401298e-45f, "1E-45"},
      {0.00012345678f, "0.0001234568"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(FormatTest, IntPrintsPlainDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-3), "-3");
  EXPECT_EQ(FormatInt(1234567), "1234567");
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(FormatTest, BufferFormsGiveTheSameTextAndAllocateNothing) {
  NumberText buffer;
  std::array<char, 4> small;
  const auto before = test::AllocationCount();
  const std::string_view f0 = FormatF0(buffer, 1e20);
  const bool f0Same = f0 == "100000000000000000000";
  const bool generalSame = FormatGeneral(buffer, 12345678.0f) == "1.234568E+07";
  const bool intSame = FormatInt(buffer, -42) == "-42";
  const bool cut = FormatInt(small, 1234567) == "1234";
  EXPECT_EQ(test::AllocationCount(), before);
  EXPECT_TRUE(f0Same);
  EXPECT_TRUE(generalSame);
  EXPECT_TRUE(intSame);
  EXPECT_TRUE(cut) << "a small buffer keeps what fits and is never overrun";
  EXPECT_EQ(FormatF0(buffer, -kInf), "-Infinity");
}

}  // namespace
}  // namespace cr

#pragma once
// A seedable random generator, so a headless run with a given seed repeats exactly.
#include <cstdint>

namespace cr {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  /// An integer in [min, max): the upper bound is excluded. Returns min when max <= min.
  int Range(int min, int max);
  /// A float in [min, max]: both bounds included.
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value();
  std::uint64_t NextU64();

 private:
  std::uint64_t state_[4];
};

}  // namespace cr

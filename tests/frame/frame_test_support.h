#pragma once
// Shared helpers for the game-frame and economy tests: a frame length that adds up exactly in
// binary (so "4 s later" is a whole number of frames) and stepping by frames or seconds.
#include <cmath>

#include "platform/world.h"

namespace cr::test {

/// 1/64 s: sums of it are exact, so waits end on a known frame.
constexpr float kFrame = 1.0f / 64.0f;

inline void RunFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

/// Steps whole frames covering `seconds` (which should be a multiple of kFrame).
inline void RunSeconds(World& world, double seconds) {
  RunFrames(world, static_cast<int>(std::lround(seconds / kFrame)));
}

}  // namespace cr::test

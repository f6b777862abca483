#pragma once
// Stepping a test world by whole frames of a length that adds up exactly in binary (so "4 s
// later" is a whole number of frames), and counting the objects a test's scene has made.
#include <cmath>
#include <string_view>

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

/// Steps frames until the game time reaches `time`.
inline void RunUntil(World& world, double time) {
  while (world.time() + 1e-9 < time) world.Step(kFrame);
}

/// Counts every object named `name`, active or not.
inline int CountNamed(const World& world, std::string_view name) {
  int n = 0;
  world.Visit(
      [&](GameObject& o) {
        n += o.name() == name ? 1 : 0;
        return true;
      },
      true);
  return n;
}

/// Counts the children of `parent` that are active themselves (pools keep spare copies inactive).
inline int CountActiveChildren(const GameObject& parent) {
  int n = 0;
  for (int i = 0; i < parent.childCount(); ++i) n += parent.GetChild(i)->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace cr::test

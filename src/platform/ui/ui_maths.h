#pragma once
// Small value helpers shared by the user-interface components.
#include <cmath>

#include "platform/maths.h"

namespace cr {

/// A rectangle in one object's local pixels (or world units on a world canvas).
struct RectBounds {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
};

/// `v` brought into [0, 1]; NaN (a 0/0 progress, say) reads as 0 so nothing downstream sees it.
inline float ClampFraction(float v) {
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace cr

#pragma once
// SmoothDamp: critically damped easing of a point toward a target, one frame at a time. The
// caller keeps the velocity between frames; the point never overshoots the target.
#include <limits>

#include "platform/maths.h"

namespace cr {

class SmoothDamp {
 public:
  SmoothDamp() = delete;

  /// Moves `current` toward `target` over about `smoothTime` seconds (at least 0.0001) for a
  /// frame of `deltaTime` seconds, at most `maxSpeed` units per second. A zero frame time
  /// leaves the point where it is.
  static Vec3 Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());
};

}  // namespace cr

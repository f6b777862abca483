#pragma once
// A half line in world space, as the camera casts it through a screen point and as raycasts take it.
#include "platform/maths.h"

namespace cr {

struct Ray {
  Vec3 origin{0.0f};
  /// Unit length.
  Vec3 direction{kForward};
  /// The point `distance` world units along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace cr

#pragma once
// The volume a view-projection matrix sees, for skipping meshes that cannot show.
#include <array>

#include "platform/maths.h"

namespace cr {

/// The six planes of an OpenGL clip volume (-w <= x, y, z <= w) brought back into world space.
class Frustum {
 public:
  /// The volume seen through `viewProjection` (world to clip space).
  explicit Frustum(const Mat4& viewProjection);
  /// Whether a sphere may overlap the volume (conservative near the corners: it may say yes
  /// for a sphere just outside, never no for one inside).
  bool Overlaps(Vec3 centre, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  // xyz: unit normal pointing inside; w: offset
};

}  // namespace cr

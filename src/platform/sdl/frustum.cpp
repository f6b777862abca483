/*
 * Derives six planes from sums and differences of the matrix's rows, then rejects a sphere lying
 * wholly behind one of them.
 */
#include "platform/sdl/frustum.h"

namespace cr {

Frustum::Frustum(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Unit normals make the dot product in Overlaps a true distance, comparable with a radius.
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Overlaps(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace cr

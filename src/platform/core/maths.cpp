#include "platform/maths.h"

#include <cmath>

namespace cr {

float WrapDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
  // For R = Ry * Rx * Rz: m(1,2) = -sin x, m(0,2) / m(2,2) gives y, m(1,0) / m(1,1) gives z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  const Vec3 d = glm::degrees(Vec3{x, y, z});
  return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

}  // namespace cr

#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {

namespace {

// Saturating conversion of an already whole-valued float: NaN gives 0, the ends of the range
// stay there.
int ToIntSaturated(float whole) {
  if (std::isnan(whole)) return 0;
  // 2^31 is exact in float; every float below it (and at or above -2^31) fits an int.
  constexpr float kLimit = 2147483648.0f;
  if (whole >= kLimit) return std::numeric_limits<int>::max();
  if (whole < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// The shortest turn taking the unit vector +Z onto the unit vector `to`.
Quat TurnFromForward(Vec3 to) {
  const float d = glm::dot(kForward, to);
  if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), kUp);  // any half turn will do
  const Vec3 axis = glm::cross(kForward, to);
  return glm::normalize(Quat{1.0f + d, axis.x, axis.y, axis.z});
}

}  // namespace

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 step = target - current;
  const float distance = glm::length(step);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + step / distance * maxDelta;
}

int CeilToInt(float value) { return ToIntSaturated(std::ceil(value)); }
int FloorToInt(float value) { return ToIntSaturated(std::floor(value)); }
int TruncToInt(float value) { return ToIntSaturated(std::trunc(value)); }

int AddSaturated(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int RoundToInt(float value) {
  const float nearest = std::round(value);  // halves away from zero
  const bool half = std::abs(value - std::trunc(value)) == 0.5f;
  if (half && std::fmod(nearest, 2.0f) != 0.0f) return ToIntSaturated(nearest - std::copysign(1.0f, value));
  return ToIntSaturated(nearest);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    // Overshot (or already there): stop on the target. The rule's (result - target) / dt is
    // 0 / dt, which is 0 for any step and NaN for a step of 0, so write the 0 directly.
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  Vec3 change = current - target;
  const float length = glm::length(change);
  if (length > maxChange) change = change / length * maxChange;
  target = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vec3 result = target + (change + temp) * k;
  if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
    result = originalTarget;
    velocity = Vec3{0.0f};
  }
  return result;
}

Quat Slerp(Quat a, Quat b, float t) {
  // The ends exactly, so a turn that reaches its target lands on it bit for bit.
  if (!(t > 0.0f)) return a;
  if (t >= 1.0f) return b;
  if (glm::dot(a, b) < 0.0f) b = -b;  // the shorter arc
  return glm::normalize(glm::slerp(a, b, t));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (!(length > 1e-6f)) return kIdentityRotation;
  const Vec3 f = forward / length;
  const Vec3 side = glm::cross(up, f);
  const float sideLength = glm::length(side);
  if (!(sideLength > 1e-6f)) return TurnFromForward(f);
  const Vec3 right = side / sideLength;
  const glm::mat3 basis(right, glm::cross(f, right), f);  // columns: where X, Y and Z go
  return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quat a, Quat b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Within float noise of parallel reads as 0, so a rotation compared with itself is 0 exactly.
  return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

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

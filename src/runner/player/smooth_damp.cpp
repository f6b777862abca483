/*
 * Advances a damped spring by one frame with a closed formula, using a polynomial in place of the
 * exponential.
 */
#include "runner/player/smooth_damp.h"

#include <algorithm>

namespace cr {

Vec3 SmoothDamp::Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  if (deltaTime <= 0.0f) return current;
  // Keeps the division below finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x): with smoothTime 0.3 and deltaTime 0.02, x is 0.133 and k about 0.875.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vec3 change = current - target;
  const Vec3 originalTarget = target;
  // Speed is capped by limiting the distance still to cover; the infinite default never shortens
  // it.
  const float maxChange = maxSpeed * smoothTime;
  const float changeLength = glm::length(change);
  if (changeLength > maxChange) change *= maxChange / changeLength;
  target = current - change;

  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vec3 result = target + (change + temp) * k;

  // The last step of an approach lands on the target instead of passing it.
  if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
    result = originalTarget;
    velocity = Vec3{0.0f};
  }
  return result;
}

}  // namespace cr

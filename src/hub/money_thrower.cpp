/*
 * Throws batches of pooled pick-ups on a timer. Start fills the pool, Update waits out the
 * interval, and ThrowOne takes a copy and sends it along a jump tween. Collected pick-ups come
 * back through TakeBack, which the character calls.
 */
#include "hub/money_thrower.h"

#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kThrowInterval = 3.0f;
constexpr float kSideReach = 5.0f;
constexpr float kNearest = 9.0f;
constexpr float kFarthest = 12.0f;
constexpr float kJumpPower = 10.0f;
constexpr float kFlightSeconds = 1.0f;

}  // namespace

void MoneyThrower::Start() {
  if (money) pool_.Fill(world(), *money.get(), nullptr, kPoolSize);
}

void MoneyThrower::Update() {
  const auto now = static_cast<float>(world().time());
  // The last throw time starts at 0, so the first batch waits until game time has passed 3 s.
  if (now - lastThrowTime <= kThrowInterval || !money) return;
  for (int i = 0; i < kPerThrow; ++i) ThrowOne();
  lastThrowTime = now;
}

void MoneyThrower::ThrowOne() {
  Random& random = world().random();
  const Vec3 from = gameObject().position();
  const bool turned = random.Range(0, 2) == 1;
  const Quat rotation = turned ? EulerToQuat({0.0f, 90.0f, 0.0f}) : kIdentityRotation;
  GameObject* copy = pool_.Take(from, rotation);
  const float dx = random.Range(-kSideReach, kSideReach);
  const float dz = random.Range(kNearest, kFarthest);
  // Subtracting dz throws toward -z: from z = 20 a pick-up lands between z = 8 and z = 11.
  if (copy) world().tweens().Jump(*copy, {from.x + dx, kLandingHeight, from.z - dz}, kJumpPower, 1, kFlightSeconds);
}

}  // namespace cr

#include "platform/bullet/controller_mover.h"

#include <algorithm>

#include "platform/bullet/bt_convert.h"
#include "platform/bullet/object_tag.h"

namespace cr {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kMinMove = 1e-6f;
// Surfaces whose normal points up at least this much count as ground (at most 45 degrees).
constexpr float kGroundMinNormalY = 0.7071f;

bool Sees(const btBroadphaseProxy* proxy, int owner) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return QuerySees(ObjectTag::Of(*object), false, owner);
}

// The nearest solid surface the capsule runs into, ignoring those it moves away from.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, int owner)
      : ClosestConvexResultCallback(from, to), owner_(owner), direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Sees(proxy, owner_); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btMatrix3x3& basis = result.m_hitCollisionObject->getWorldTransform().getBasis();
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
    if (normal.dot(direction_) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int owner_;
  btVector3 direction_;
};

// The deepest overlap of the capsule with solid geometry, as the push that ends it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& self, int owner) : self_(&self), owner_(owner) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Sees(proxy, owner_); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar distance = point.getDistance();
    if (distance >= deepest_) return 0;
    deepest_ = distance;
    // Bullet's normal points from the second object toward the first.
    const btVector3 out = a->getCollisionObject() == self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    push_ = out * -distance;
    return 0;
  }

  const btCollisionObject* self_;
  int owner_;
  btScalar deepest_ = 0;
  btVector3 push_{0, 0, 0};
};

btTransform Upright(Vec3 center) { return btTransform(btQuaternion::getIdentity(), ToBt(center)); }

}  // namespace

ControllerMover::Result ControllerMover::Move(btCollisionObject& self, const btConvexShape& shape, int owner,
                                              Vec3 center, Vec3 displacement, float skin) {
  Result result;
  result.center = Depenetrate(self, owner, center, skin, result.grounded);
  // Vertical and sideways parts go in separate passes (up first, down last), so a small step
  // down while walking still finds the ground within the skin below.
  const Vec3 vertical{0.0f, displacement.y, 0.0f};
  const Vec3 side{displacement.x, 0.0f, displacement.z};
  if (vertical.y > 0.0f) Slide(shape, owner, vertical, skin, result);
  Slide(shape, owner, side, skin, result);
  if (vertical.y < 0.0f) Slide(shape, owner, vertical, skin, result);
  self.setWorldTransform(Upright(result.center));
  return result;
}

void ControllerMover::Slide(const btConvexShape& shape, int owner, Vec3 displacement, float skin, Result& result) {
  Vec3& center = result.center;
  Vec3 remaining = displacement;
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const float length = glm::length(remaining);
    if (length < kMinMove) return;
    const Vec3 direction = remaining / length;
    // Reach a skin further than the move, so a surface within the skin still counts as touched.
    const float reach = length + skin;
    SweepCallback sweep(ToBt(center), ToBt(center + direction * reach), owner);
    world_.convexSweepTest(&shape, Upright(center), Upright(center + direction * reach), sweep);
    if (!sweep.hasHit()) {
      center += remaining;
      return;
    }
    const float travel = std::clamp(sweep.m_closestHitFraction * reach - skin, 0.0f, length);
    center += direction * travel;
    const Vec3 normal = glm::normalize(ToVec3(sweep.m_hitNormalWorld));
    const bool ground = normal.y >= kGroundMinNormalY;
    result.grounded = result.grounded || ground;
    Vec3 leftover = direction * (length - travel);
    // Standing on walkable ground, the downward part of the move is spent, not turned into a
    // slide down the slope.
    if (ground && leftover.y < 0.0f) leftover.y = 0.0f;
    const float into = glm::dot(leftover, normal);
    if (into < 0.0f) leftover -= normal * into;
    remaining = leftover;
  }
}

Vec3 ControllerMover::Depenetrate(btCollisionObject& self, int owner, Vec3 center, float skin, bool& grounded) {
  for (int i = 0; i < kMaxDepenetrations; ++i) {
    self.setWorldTransform(Upright(center));
    OverlapCallback overlap(self, owner);
    world_.contactTest(&self, overlap);
    if (overlap.deepest_ >= 0) break;
    const Vec3 push = ToVec3(overlap.push_);
    if (glm::length(push) <= 0.0f) break;
    const Vec3 out = glm::normalize(push);
    center += push + out * skin;
    grounded = grounded || out.y >= kGroundMinNormalY;
  }
  return center;
}

}  // namespace cr

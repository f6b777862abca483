#include "platform/bullet/capsule_drop.h"

#include <cmath>

namespace cr {

namespace {

// Bullet's time-of-impact search counts shapes this close as touching from the start.
constexpr btScalar kTouchingGap = 0.001f;

// The box's local y axis is the world's: its top is level and its local y is the world's rise.
bool Level(const btMatrix3x3& basis) { return basis[0][1] == 0 && basis[1][1] == 1 && basis[2][1] == 0; }

}  // namespace

// A box lies wholly below the plane of its top, so a capsule dropping onto that plane first
// touches it at its lowest point; when that point is over the flat part of the top (inside the
// rounding of the box's margin) the box is touched there and nowhere sooner.
bool SweepDownOntoBox(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                      const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback) {
  if (object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE || capsule.getUpAxis() != 1) return false;
  const btVector3 path = to - from;
  if (path.x() != 0 || path.z() != 0 || !(path.y() < 0)) return false;
  const btTransform& pose = object.getWorldTransform();
  if (!Level(pose.getBasis())) return false;
  const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
  const btVector3 flat = box.getHalfExtentsWithoutMargin();
  const btVector3 foot = from - btVector3(0, capsule.getHalfHeight() + capsule.getRadius(), 0);
  const btVector3 local = pose.invXform(foot);
  if (std::abs(local.x()) > flat.x() || std::abs(local.z()) > flat.z()) return false;
  const btScalar gap = local.y() - box.getHalfExtentsWithMargin().y();
  // Already into the top: a depth for Bullet's own search to settle.
  if (gap < 0) return false;
  const btScalar drop = -path.y();
  if (gap > drop) return true;
  const btScalar fraction = gap <= kTouchingGap ? 0 : gap / drop;
  if (!(fraction < callback.m_closestHitFraction)) return true;
  btVector3 normal = pose.getBasis().getColumn(1);
  btVector3 point = foot + path * fraction;
  btCollisionWorld::LocalConvexResult result(&object, nullptr, normal, point, fraction);
  callback.addSingleResult(result, true);
  return true;
}

}  // namespace cr

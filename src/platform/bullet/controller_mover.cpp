#include "platform/bullet/controller_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/bullet/bt_convert.h"
#include "platform/bullet/capsule_drop.h"
#include "platform/bullet/object_tag.h"

namespace cr {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kMinMove = 1e-6f;
// Surfaces whose normal points up at least this much count as ground (at most 45 degrees).
constexpr float kGroundMinNormalY = 0.7071f;
// The near leaves are found for a box this much wider than the queries need, so that a leaf the
// bounds tests of a sweep let through by a rounding step is among them.
constexpr btScalar kNearMargin = 0.01f;
// Room for the leaves near the runner: its trailing items' triggers and the ground around it.
constexpr std::size_t kNearRoom = 64;

btCollisionObject* ObjectAt(const btDbvtNode* leaf) {
  return static_cast<btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
}

// Collects the leaves of a bounds tree walk that the capsule of `owner` may see: solid objects
// not of its own body.
struct NearLeaves : btDbvt::ICollide {
  NearLeaves(std::vector<const btDbvtNode*>& leaves, int owner) : leaves_(leaves), owner_(owner) {}
  void Process(const btDbvtNode* leaf) override {
    if (QuerySees(ObjectTag::Of(*ObjectAt(leaf)), false, owner_)) leaves_.push_back(leaf);
  }
  std::vector<const btDbvtNode*>& leaves_;
  int owner_;
};

// The nearest solid surface the capsule runs into, ignoring those it moves away from.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), direction_((to - from).normalized()) {}

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btMatrix3x3& basis = result.m_hitCollisionObject->getWorldTransform().getBasis();
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
    if (normal.dot(direction_) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  btVector3 direction_;
};

// The deepest overlap of the capsule with solid geometry, as the push that ends it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(const btCollisionObject& self) : self_(&self) {}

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
  btScalar deepest_ = 0;
  btVector3 push_{0, 0, 0};
};

btTransform Upright(Vec3 center) { return btTransform(btQuaternion::getIdentity(), ToBt(center)); }

}  // namespace

ControllerMover::ControllerMover(btCollisionWorld& world)
    : world_(world), broadphase_(static_cast<btDbvtBroadphase&>(*world.getBroadphase())) {
  near_.reserve(kNearRoom);
}

// The trees are walked once per move for the leaves near the capsule; each overlap test and sweep
// of the move then tests those leaves as a walk of the trees would, in the walk's order, so it
// meets the same objects in the same order.
ControllerMover::Result ControllerMover::Move(btCollisionObject& self, const btConvexShape& shape, int owner,
                                              Vec3 center, Vec3 displacement, float skin) {
  Result result;
  shape.getAabb(btTransform::getIdentity(), shapeMin_, shapeMax_);
  slack_ = std::abs(displacement.y) + std::hypot(displacement.x, displacement.z) + skin;
  nearFound_ = false;
  result.center = Depenetrate(self, owner, center, skin, result.grounded);
  // Vertical and sideways parts go in separate passes (up first, down last), so a small step
  // down while walking still finds the ground within the skin below.
  const Vec3 vertical{0.0f, displacement.y, 0.0f};
  const Vec3 side{displacement.x, 0.0f, displacement.z};
  if (vertical.y > 0.0f) Slide(shape, owner, vertical, skin, result);
  Slide(shape, owner, side, skin, result);
  if (vertical.y < 0.0f) Slide(shape, owner, vertical, skin, result);
  self.setWorldTransform(Upright(result.center));
  near_.clear();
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
    SweepCallback sweep(ToBt(center), ToBt(center + direction * reach));
    Sweep(shape, owner, Upright(center), Upright(center + direction * reach), sweep);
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
    OverlapCallback overlap(self);
    Overlaps(self, owner, overlap);
    if (overlap.deepest_ >= 0) break;
    const Vec3 push = ToVec3(overlap.push_);
    if (glm::length(push) <= 0.0f) break;
    const Vec3 out = glm::normalize(push);
    center += push + out * skin;
    grounded = grounded || out.y >= kGroundMinNormalY;
  }
  return center;
}

void ControllerMover::Cover(int owner, const btVector3& min, const btVector3& max) {
  if (nearFound_ && nearMin_.x() <= min.x() && nearMin_.y() <= min.y() && nearMin_.z() <= min.z() &&
      max.x() <= nearMax_.x() && max.y() <= nearMax_.y() && max.z() <= nearMax_.z())
    return;
  const btVector3 grow(slack_ + kNearMargin, slack_ + kNearMargin, slack_ + kNearMargin);
  nearMin_ = min - grow;
  nearMax_ = max + grow;
  nearFound_ = true;
  near_.clear();
  NearLeaves leaves(near_, owner);
  const btDbvtVolume box = btDbvtVolume::FromMM(nearMin_, nearMax_);
  for (const btDbvt& tree : broadphase_.m_sets) tree.collideTV(tree.m_root, box, leaves);
}

// A convex sweep as the world's: each leaf whose bounds, widened by the shape's, the path of the
// shape's centre crosses, until a hit at the very start ends the search.
void ControllerMover::Sweep(const btConvexShape& shape, int owner, const btTransform& from, const btTransform& to,
                            btCollisionWorld::ConvexResultCallback& callback) {
  const btVector3& start = from.getOrigin();
  btVector3 low = start, high = start;
  low.setMin(to.getOrigin());
  high.setMax(to.getOrigin());
  Cover(owner, low + shapeMin_, high + shapeMax_);
  const btVector3 path = to.getOrigin() - start;
  const btVector3 direction = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar length = direction.dot(path);
  const auto* capsule =
      shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(&shape) : nullptr;
  for (const btDbvtNode* leaf : near_) {
    if (callback.m_closestHitFraction == btScalar(0)) return;
    const btVector3 bounds[2] = {leaf->volume.Mins() - shapeMax_, leaf->volume.Maxs() - shapeMin_};
    btScalar entry = 1;
    if (!btRayAabb2(start, inverse, signs, bounds, entry, 0, length)) continue;
    btCollisionObject* object = ObjectAt(leaf);
    if (capsule != nullptr && SweepDownOntoBox(*capsule, start, to.getOrigin(), *object, callback)) continue;
    btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback, 0);
  }
}

// A contact test as the world's: each leaf whose bounds meet the object's.
void ControllerMover::Overlaps(btCollisionObject& self, int owner, btCollisionWorld::ContactResultCallback& callback) {
  btVector3 min, max;
  self.getCollisionShape()->getAabb(self.getWorldTransform(), min, max);
  Cover(owner, min, max);
  const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
  for (const btDbvtNode* leaf : near_)
    if (Intersect(leaf->volume, box)) world_.contactPairTest(&self, ObjectAt(leaf), callback);
}

}  // namespace cr

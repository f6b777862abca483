#include "platform/bullet/trigger_overlap.h"

#include <algorithm>
#include <new>

namespace cr {

namespace {

const btSphereShape& SphereOf(const btCollisionObject& object) {
  return *static_cast<const btSphereShape*>(object.getCollisionShape());
}

const btBoxShape& BoxOf(const btCollisionObject& object) {
  return *static_cast<const btBoxShape*>(object.getCollisionShape());
}

// How far a shape reaches past its core: a sphere's radius around its centre, a box's margin
// around the box its half extents give. The margin rounds the box's edges and corners, as in
// every test Bullet runs on it.
btScalar Reach(const btCollisionObject& object) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return SphereOf(object).getRadius();
  return BoxOf(object).btConvexInternalShape::getMargin();
}

// The point of a box's core nearest a point given in the box's frame.
btVector3 NearestInBox(const btBoxShape& box, const btVector3& local) {
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  btVector3 nearest = local;
  nearest.setMin(half);
  nearest.setMax(-half);
  return nearest;
}

btScalar SphereBoxDistance(const btCollisionObject& sphere, const btCollisionObject& box) {
  const btBoxShape& shape = BoxOf(box);
  const btVector3 local = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
  const btVector3 nearest = NearestInBox(shape, local);
  const btScalar reach = SphereOf(sphere).getRadius() + shape.btConvexInternalShape::getMargin();
  const btScalar away2 = (local - nearest).length2();
  if (away2 > SIMD_EPSILON) return btSqrt(away2) - reach;
  // A centre inside the core overlaps whatever the sphere's size: as deep as it is from the
  // nearest face, plus the reach.
  const btVector3& half = shape.getHalfExtentsWithoutMargin();
  const btVector3 inside = half - local.absolute();
  return -std::min({inside.x(), inside.y(), inside.z()}) - reach;
}

// The point of an object's core nearest `point`.
btVector3 CoreNear(const btCollisionObject& object, const btVector3& point) {
  const btTransform& at = object.getWorldTransform();
  if (object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) return at.getOrigin();
  return at(NearestInBox(BoxOf(object), at.invXform(point)));
}

}  // namespace

TriggerOverlap::TriggerOverlap(btDispatcher& dispatcher, Shapes shapes)
    : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(&dispatcher, 0)), shapes_(shapes) {}

TriggerOverlap::~TriggerOverlap() {
  if (manifold_ != nullptr) End();
}

TriggerOverlap* TriggerOverlap::Create(btDispatcher& dispatcher, const btCollisionObject& a,
                                       const btCollisionObject& b) {
  const int shapeA = a.getCollisionShape()->getShapeType();
  const int shapeB = b.getCollisionShape()->getShapeType();
  Shapes shapes = Shapes::kSpheres;
  if (shapeA == SPHERE_SHAPE_PROXYTYPE && shapeB == BOX_SHAPE_PROXYTYPE) {
    shapes = Shapes::kSphereBox;
  } else if (shapeA == BOX_SHAPE_PROXYTYPE && shapeB == SPHERE_SHAPE_PROXYTYPE) {
    shapes = Shapes::kBoxSphere;
  } else if (shapeA != SPHERE_SHAPE_PROXYTYPE || shapeB != SPHERE_SHAPE_PROXYTYPE) {
    return nullptr;
  }
  void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlap));
  return new (memory) TriggerOverlap(dispatcher, shapes);
}

void TriggerOverlap::Test(const btCollisionObject& a, const btCollisionObject& b) {
  const btScalar distance = Distance(a, b);
  if (distance < 0) {
    if (manifold_ == nullptr) {
      Begin(a, b, distance);
    } else {
      manifold_->getContactPoint(0).m_distance1 = distance;
    }
  } else if (manifold_ != nullptr) {
    End();
  }
}

btScalar TriggerOverlap::Distance(const btCollisionObject& a, const btCollisionObject& b) const {
  switch (shapes_) {
    case Shapes::kSpheres: {
      const btVector3 apart = a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin();
      return apart.length() - (SphereOf(a).getRadius() + SphereOf(b).getRadius());
    }
    case Shapes::kSphereBox:
      return SphereBoxDistance(a, b);
    case Shapes::kBoxSphere:
      return SphereBoxDistance(b, a);
  }
  return 0;
}

void TriggerOverlap::Begin(const btCollisionObject& a, const btCollisionObject& b, btScalar distance) {
  // Each core's point nearest the other's: a sphere's centre is its own whatever the other.
  const btVector3 coreB = CoreNear(b, a.getWorldTransform().getOrigin());
  const btVector3 coreA = CoreNear(a, coreB);
  btVector3 normal = coreA - coreB;
  normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
  const btVector3 onB = coreB + normal * Reach(b);
  const btVector3 onA = onB + normal * distance;
  btManifoldPoint point(a.getWorldTransform().invXform(onA), b.getWorldTransform().invXform(onB), normal, distance);
  point.m_positionWorldOnA = onA;
  point.m_positionWorldOnB = onB;
  point.m_index0 = -1;
  point.m_index1 = -1;
  manifold_ = m_dispatcher->getNewManifold(&a, &b);
  manifold_->addManifoldPoint(point);
}

void TriggerOverlap::End() {
  m_dispatcher->releaseManifold(manifold_);
  manifold_ = nullptr;
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) {
  Test(*a->getCollisionObject(), *b->getCollisionObject());
}

btScalar TriggerOverlap::calculateTimeOfImpact(btCollisionObject* /*a*/, btCollisionObject* /*b*/,
                                               const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) {
  return 1;  // a trigger stops nothing, so nothing is swept
}

void TriggerOverlap::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr) manifolds.push_back(manifold_);
}

}  // namespace cr

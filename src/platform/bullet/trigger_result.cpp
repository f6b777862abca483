#include "platform/bullet/trigger_result.h"

namespace cr {

namespace {

// The manifold's point nearest `localA` on A within the breaking threshold, or -1: the point a new
// one takes the place of, found as Bullet's manifold finds it.
int NearestPoint(const btPersistentManifold& manifold, const btVector3& localA) {
  const btScalar threshold = manifold.getContactBreakingThreshold();
  btScalar nearest = threshold * threshold;
  int found = -1;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btVector3& other = manifold.getContactPoint(i).m_localPointA;
    const btScalar dx = other.x() - localA.x();
    const btScalar dy = other.y() - localA.y();
    const btScalar dz = other.z() - localA.z();
    const btScalar distance = dx * dx + dy * dy + dz * dz;
    if (distance < nearest) {
      nearest = distance;
      found = i;
    }
  }
  return found;
}

}  // namespace

void TriggerResult::addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) {
  if (depth > m_manifoldPtr->getContactBreakingThreshold()) return;
  // The manifold may hold the pair's objects the other way round from this result's.
  const bool swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
  const btCollisionObjectWrapper& first = swapped ? *m_body1Wrap : *m_body0Wrap;
  const btCollisionObjectWrapper& second = swapped ? *m_body0Wrap : *m_body1Wrap;
  const btVector3 pointOnA = pointOnB + normalOnB * depth;
  const btVector3 localA = first.getCollisionObject()->getWorldTransform().invXform(pointOnA);
  const btVector3 localB = second.getCollisionObject()->getWorldTransform().invXform(pointOnB);
  const int nearest = NearestPoint(*m_manifoldPtr, localA);
  if (nearest < 0) {
    btManifoldPoint added(localA, localB, normalOnB, depth);
    Place(added, pointOnA, pointOnB, swapped);
    m_manifoldPtr->addManifoldPoint(added);
    return;
  }
  // The point taken over keeps its age, as in Bullet's manifold; what else Bullet would set anew
  // is for the solver and stays as this result first set it.
  btManifoldPoint& kept = m_manifoldPtr->getContactPoint(nearest);
  kept.m_localPointA = localA;
  kept.m_localPointB = localB;
  kept.m_normalWorldOnB = normalOnB;
  kept.m_distance1 = depth;
  Place(kept, pointOnA, pointOnB, swapped);
}

void TriggerResult::Place(btManifoldPoint& point, const btVector3& pointOnA, const btVector3& pointOnB,
                          bool swapped) const {
  point.m_positionWorldOnA = pointOnA;
  point.m_positionWorldOnB = pointOnB;
  point.m_partId0 = swapped ? m_partId1 : m_partId0;
  point.m_partId1 = swapped ? m_partId0 : m_partId1;
  point.m_index0 = swapped ? m_index1 : m_index0;
  point.m_index1 = swapped ? m_index0 : m_index1;
}

}  // namespace cr

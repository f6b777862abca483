#include "platform/bullet/trigger_result.h"

namespace cr {

void TriggerResult::addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) {
  if (depth > m_manifoldPtr->getContactBreakingThreshold()) return;
  // The manifold may hold the pair's objects the other way round from this result's.
  const bool swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
  const btCollisionObjectWrapper& first = swapped ? *m_body1Wrap : *m_body0Wrap;
  const btCollisionObjectWrapper& second = swapped ? *m_body0Wrap : *m_body1Wrap;
  const btVector3 pointOnA = pointOnB + normalOnB * depth;
  btManifoldPoint point(first.getCollisionObject()->getWorldTransform().invXform(pointOnA),
                        second.getCollisionObject()->getWorldTransform().invXform(pointOnB), normalOnB, depth);
  point.m_positionWorldOnA = pointOnA;
  point.m_positionWorldOnB = pointOnB;
  point.m_partId0 = swapped ? m_partId1 : m_partId0;
  point.m_partId1 = swapped ? m_partId0 : m_partId1;
  point.m_index0 = swapped ? m_index1 : m_index0;
  point.m_index1 = swapped ? m_index0 : m_index1;
  const int cached = m_manifoldPtr->getCacheEntry(point);
  if (cached >= 0)
    m_manifoldPtr->replaceContactPoint(point, cached);
  else
    m_manifoldPtr->addManifoldPoint(point);
}

}  // namespace cr

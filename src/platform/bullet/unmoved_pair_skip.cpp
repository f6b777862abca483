#include "platform/bullet/unmoved_pair_skip.h"

#include <cstring>
#include <new>

namespace cr {

UnmovedPairSkip::UnmovedPairSkip(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm& inner)
    : btCollisionAlgorithm(info), inner_(inner) {}

UnmovedPairSkip::~UnmovedPairSkip() {
  inner_.~btCollisionAlgorithm();
  m_dispatcher->freeCollisionAlgorithm(&inner_);
}

void UnmovedPairSkip::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                       const btDispatcherInfo& info, btManifoldResult* result) {
  const btCollisionObject& objectA = *a->getCollisionObject();
  const btCollisionObject& objectB = *b->getCollisionObject();
  if (Stands(objectA, objectB)) return;
  inner_.processCollision(a, b, info, result);
  a_.Take(objectA);
  b_.Take(objectB);
}

btScalar UnmovedPairSkip::calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                                btManifoldResult* result) {
  return inner_.calculateTimeOfImpact(a, b, info, result);
}

void UnmovedPairSkip::getAllContactManifolds(btManifoldArray& manifolds) { inner_.getAllContactManifolds(manifolds); }

// A pair keeps its wrapped algorithm in the field Bullet's pair cache clears with the pair as it
// is made and leaves alone after. Bullet takes a pair's algorithm away only by freeing it and
// leaving none, and the near callback marks the pair again as it makes the next.
void UnmovedPairSkip::Mark(btBroadphasePair& pair) {
  pair.m_internalInfo1 = dynamic_cast<UnmovedPairSkip*>(pair.m_algorithm);
}

bool UnmovedPairSkip::Unmoved(const btBroadphasePair& pair) {
  const auto* skip = static_cast<const UnmovedPairSkip*>(pair.m_internalInfo1);
  return skip != nullptr && skip->Stands(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                         *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
}

bool UnmovedPairSkip::Fits(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
  return a.getCollisionShape() == a.getCollisionObject()->getCollisionShape() &&
         b.getCollisionShape() == b.getCollisionObject()->getCollisionShape();
}

btCollisionAlgorithm* UnmovedPairSkip::Create(btCollisionAlgorithmCreateFunc& create,
                                             btCollisionAlgorithmConstructionInfo& info,
                                             const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  btCollisionAlgorithm* inner = create.CreateCollisionAlgorithm(info, a, b);
  if (inner == nullptr) return nullptr;
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(UnmovedPairSkip));
  return new (memory) UnmovedPairSkip(info, *inner);
}

bool UnmovedPairSkip::Seen::Same(const btCollisionObject& object) const {
  // Bitwise: a transform equal to the last one only in value (a zero's sign) is still tested.
  return revision == object.getUpdateRevisionInternal() &&
         std::memcmp(&transform, &object.getWorldTransform(), sizeof(btTransform)) == 0;
}

void UnmovedPairSkip::Seen::Take(const btCollisionObject& object) {
  transform = object.getWorldTransform();
  revision = object.getUpdateRevisionInternal();
}

}  // namespace cr

#include "platform/bullet/pair_dispatch.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/bullet/object_tag.h"
#include "platform/bullet/trigger_overlap.h"
#include "platform/bullet/trigger_result.h"

namespace cr {

namespace {

btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<btCollisionObject*>(proxy.m_clientObject);
}

// Whether two objects' bounds meet when each reaches as far past its shape as Bullet's bounds
// tree keeps it: the contact reach and the tree's margin.
bool BoundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
  btVector3 lowA, highA, lowB, highB;
  a.getCollisionShape()->getAabb(a.getWorldTransform(), lowA, highA);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), lowB, highB);
  const btScalar reach = 2 * (gContactBreakingThreshold + gDbvtMargin);
  const btVector3 gap(reach, reach, reach);
  return TestAabbAgainstAabb2(lowA - gap, highA, lowB, highB + gap) && TestAabbAgainstAabb2(lowA, highA + gap, lowB - gap, highB);
}

}  // namespace

void PairDispatch::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const int either = ObjectTag::Of(ObjectOf(*pair.m_pProxy0)).flags | ObjectTag::Of(ObjectOf(*pair.m_pProxy1)).flags;
  if ((either & ObjectTag::kTrigger) != 0 && info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
    NearTrigger(pair, dispatcher, info);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PairDispatch::NearTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  const btCollisionObject& a = ObjectOf(*pair.m_pProxy0);
  const btCollisionObject& b = ObjectOf(*pair.m_pProxy1);
  // All the dispatcher's pair check asks of a pair with a trigger, awake or asleep: asked here,
  // it costs no call for each of the many trigger pairs of a step.
  if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return;
  // A pair keeps its overlap test in the field Bullet's pair cache clears as the pair is made and
  // leaves alone after. Bullet takes a pair's algorithm away only by freeing it and leaving none,
  // so a pair without one is given its test again here.
  if (pair.m_algorithm == nullptr) {
    TriggerOverlap* overlap = TriggerOverlap::Create(dispatcher, a, b);
    pair.m_algorithm = overlap;
    pair.m_internalInfo1 = overlap;
  }
  if (pair.m_algorithm != nullptr && pair.m_internalInfo1 != nullptr) {
    static_cast<TriggerOverlap*>(pair.m_internalInfo1)->Test(a, b);
    return;
  }
  NearOtherTrigger(pair, dispatcher, info);
}

// Bullet's near callback for a discrete step, with the trigger's result in place of its own.
void PairDispatch::NearOtherTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
  const btCollisionObject& a = ObjectOf(*pair.m_pProxy0);
  const btCollisionObject& b = ObjectOf(*pair.m_pProxy1);
  // A trigger's broadphase bounds reach ahead of its shape, so its pair outlasts the meeting of
  // the two shapes' own bounds. Apart, the pair is left as Bullet leaves a pair whose bounds part:
  // without its algorithm and the points it kept, made afresh once the bounds meet again.
  if (!BoundsMeet(a, b)) {
    if (pair.m_algorithm != nullptr) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
  if (pair.m_algorithm == nullptr) {
    pair.m_algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (pair.m_algorithm == nullptr) return;
  }
  TriggerResult result(&wrapA, &wrapB);
  pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &result);
}

}  // namespace cr

#pragma once
// The dispatcher's near callback: how each pair the broadphase found is tested in a step.
#include <btBulletCollisionCommon.h>

namespace cr {

class PairDispatch {
 public:
  /// Bullet's near callback, except for pairs with a trigger: a sphere against a sphere or a box
  /// is tested by a TriggerOverlap, called without the objects' wrappers and a result, and other
  /// trigger pairs keep their points through a TriggerResult.
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

 private:
  static void NearTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static void NearOtherTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

}  // namespace cr

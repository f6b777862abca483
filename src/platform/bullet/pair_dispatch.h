#pragma once
// The dispatcher's near callback: how each pair the broadphase found is tested in a step.
#include <btBulletCollisionCommon.h>

namespace cr {

class PairDispatch {
 public:
  /// Bullet's near callback, except that a wrapped pair whose objects stand as they stood at its
  /// last test is passed over before the test is set up (the pair check, the objects' wrappers,
  /// the result), and that a pair with a trigger keeps its points through a TriggerResult.
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

 private:
  static void NearTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

}  // namespace cr

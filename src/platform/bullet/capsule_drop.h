#pragma once
// An upright capsule moving straight down onto the flat top of a level box: what a runner's
// step onto the road is nearly every frame, worked out in closed form instead of by Bullet's
// general time-of-impact search.
#include <btBulletCollisionCommon.h>

namespace cr {

/// Sweeps `capsule` (upright along y) from `from` to `to` against `object`, as
/// btCollisionWorld::objectQuerySingle would, when `object` is a box whose top faces straight up
/// and the move is straight down onto the flat of that top. Returns false, reporting nothing, for
/// any other case; otherwise reports the hit, if any, to `callback` and returns true.
bool SweepDownOntoBox(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                      const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback);

}  // namespace cr

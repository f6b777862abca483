#pragma once
// The contact result of a pair with a trigger. It keeps the pair's manifold points as Bullet's own
// result keeps them (where they lie, which point a new one replaces, how long each has lasted) and
// leaves out what only the solver reads: the combined friction and restitution and the friction
// directions. A trigger responds to no contact, so its pairs never reach the solver. No contact
// callbacks are set in this engine, so none is called.
#include <btBulletCollisionCommon.h>

namespace cr {

class TriggerResult : public btManifoldResult {
 public:
  using btManifoldResult::btManifoldResult;

  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override;

 private:
  /// Sets where a point lies in the world and which parts of the pair it touches.
  void Place(btManifoldPoint& point, const btVector3& pointOnA, const btVector3& pointOnB, bool swapped) const;
};

}  // namespace cr

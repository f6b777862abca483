#pragma once
// The character controller's move: out of any overlap first, then capsule sweeps that stop a skin
// short of solid geometry and slide along it, a few times over, in an up, a sideways and a down
// pass.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include "platform/maths.h"

namespace cr {

class ControllerMover {
 public:
  struct Result {
    Vec3 center{0.0f};  ///< where the capsule's centre ends, world units
    bool grounded = false;
  };

  /// `world` runs its broadphase on bounds trees (a btDbvtBroadphase).
  explicit ControllerMover(btCollisionWorld& world);

  /// Moves the capsule `self` (its shape `shape`, owned by body record `owner`) from `center` by
  /// `displacement`, keeping `skin` world units from solid colliders. Leaves `self` at the end.
  Result Move(btCollisionObject& self, const btConvexShape& shape, int owner, Vec3 center, Vec3 displacement,
              float skin);

 private:
  void Slide(const btConvexShape& shape, int owner, Vec3 displacement, float skin, Result& result);
  Vec3 Depenetrate(btCollisionObject& self, int owner, Vec3 center, float skin, bool& grounded);
  void Sweep(const btConvexShape& shape, int owner, const btTransform& from, const btTransform& to,
             btCollisionWorld::ConvexResultCallback& callback);
  void Overlaps(btCollisionObject& self, int owner, btCollisionWorld::ContactResultCallback& callback);
  /// Finds the near leaves afresh unless those found cover the box `min`..`max`.
  void Cover(int owner, const btVector3& min, const btVector3& max);

  btCollisionWorld& world_;
  btDbvtBroadphase& broadphase_;
  /// The leaves of the broadphase's trees that the capsule may see, in the order of a walk of the
  /// trees, found once for the box `nearMin_`..`nearMax_` around the move; empty between moves.
  std::vector<const btDbvtNode*> near_;
  btVector3 nearMin_{0, 0, 0};
  btVector3 nearMax_{0, 0, 0};
  bool nearFound_ = false;
  /// How far past the box a query needs the move may still reach: the rest of the move's length.
  btScalar slack_ = 0;
  btVector3 shapeMin_{0, 0, 0};  ///< the capsule's bounds about its centre
  btVector3 shapeMax_{0, 0, 0};
};

}  // namespace cr

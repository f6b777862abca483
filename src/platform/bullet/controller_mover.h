#pragma once
// The character controller's move: out of any overlap first, then capsule sweeps that stop a skin
// short of solid geometry and slide along it, a few times over, in an up, a sideways and a down
// pass.
#include <btBulletCollisionCommon.h>

#include "platform/maths.h"

namespace cr {

class ControllerMover {
 public:
  struct Result {
    Vec3 center{0.0f};  ///< where the capsule's centre ends, world units
    bool grounded = false;
  };

  explicit ControllerMover(btCollisionWorld& world) : world_(world) {}

  /// Moves the capsule `self` (its shape `shape`, owned by body record `owner`) from `center` by
  /// `displacement`, keeping `skin` world units from solid colliders. Leaves `self` at the end.
  Result Move(btCollisionObject& self, const btConvexShape& shape, int owner, Vec3 center, Vec3 displacement,
              float skin);

 private:
  void Slide(const btConvexShape& shape, int owner, Vec3 displacement, float skin, Result& result);
  Vec3 Depenetrate(btCollisionObject& self, int owner, Vec3 center, float skin, bool& grounded);

  btCollisionWorld& world_;
};

}  // namespace cr

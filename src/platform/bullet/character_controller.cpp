#include "platform/physics.h"

namespace cr {

void CharacterController::Move(Vec3 displacement) {
  if (Physics* physics = Physics::Of(world())) {
    physics->Move(*this, displacement);
    return;
  }
  // Without a physics system there is nothing to collide with.
  if (!isActiveAndEnabled()) return;
  gameObject().SetPosition(gameObject().position() + displacement);
  grounded_ = false;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = CapsuleAxis::Y;
  return s;
}

}  // namespace cr

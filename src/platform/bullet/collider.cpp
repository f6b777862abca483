// Colliders join the physics system at set-up and leave it when destroyed; their shapes are
// plain descriptions the system turns into Bullet shapes.
#include "platform/physics.h"

namespace cr {

void Collider::Awake() {
  if (Physics* physics = Physics::Of(world())) physics->Attach(*this);
}

void Collider::OnDestroy() {
  if (link_.physics != nullptr) link_.physics->Detach(*this);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = direction;
  return s;
}

}  // namespace cr

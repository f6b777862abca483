#pragma once
// One side of a trigger or collision event, buffered during the step and delivered after it.
#include "platform/physics.h"

namespace cr {

struct PhysicsEvent {
  enum class Kind { kEnter, kStay, kExit, kCollision };
  Kind kind = Kind::kEnter;
  Ref<Collider> self;        ///< the receiving side's collider
  Ref<Collider> other;       ///< the collider passed to the callbacks
  ObjectRef selfBody;        ///< the receiving side's body object, when not the collider's own
  Ref<Rigidbody> otherBody;  ///< the other side's rigid body, for collisions
  Vec3 point{0.0f};          ///< world units, for collisions
  Vec3 normal{0.0f};         ///< from the other side toward this one, for collisions
};

}  // namespace cr

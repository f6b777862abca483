#pragma once
// The pairs of colliders touching after a step, and the events their changes make, buffered
// during the step and delivered after it.
#include <cstdint>

#include "platform/physics.h"

namespace cr {

/// One collider of a touching pair.
struct ContactSide {
  Ref<Collider> collider;
  ObjectRef body;             ///< the owning body's object, when not the collider's own
  Ref<Rigidbody> rigidbody;
};

/// Two colliders touching after a step.
struct Contact {
  std::uint64_t first = 0;  ///< handle of side a, below `second`
  std::uint64_t second = 0;
  bool trigger = false;
  ContactSide a, b;
  // Where the pair began touching, for collisions.
  Vec3 point{0.0f};   ///< world units
  Vec3 normal{0.0f};  ///< from b toward a
};

/// A pair that began or stopped touching, or a trigger pair still touching: delivered to side a,
/// then to side b.
struct PhysicsEvent {
  enum class Kind : std::uint8_t { kEnter, kStay, kExit, kCollision };
  Kind kind = Kind::kEnter;
  const Contact* contact = nullptr;
};

}  // namespace cr

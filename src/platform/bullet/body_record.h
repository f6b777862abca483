#pragma once
// The physics system's record of one body: a Rigidbody (a Bullet rigid body over a compound of
// its solid colliders) or a CharacterController (which moves its colliders itself).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics.h"

namespace cr {

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;             ///< cleared when the component is destroyed
  CharacterController* controller = nullptr;  ///< cleared when the component is destroyed
  bool live = false;                          ///< takes part in the current step
  // Next to `live`, so the collider sync reads what it asks of an owner from one cache line.
  bool kinematic = false;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<int> children;  ///< collider records in compound child order
  bool compoundDirty = true;
  bool single = false;  ///< collides through its one child's own shape, not the compound
  bool inWorld = false;
  int tagFlags = 0;     ///< ObjectTag flags last given to the body
  float mass = 0.0f;    ///< mass last given to Bullet
  WorldPose pose;       ///< the object's pose when last pushed or written back
  std::uint64_t poseStamp = 0;  ///< the object's pose stamp when last pushed
  /// A kinematic body's velocities were last worked out with it standing where it stood, and it
  /// has stayed: they are those of rest there, and need no working out again.
  bool restSaved = false;
  bool posePlaced = false;  ///< the body was placed since its velocities were last worked out
  /// The spin last worked out for a step in which the body kept its turn, with that turn and the
  /// step's length: it depends on nothing else, so a body sliding on with the same turn keeps it.
  btMatrix3x3 slideBasis = btMatrix3x3::getIdentity();
  btVector3 slideSpin{0, 0, 0};
  float slideStep = 0.0f;

  GameObject* object() const {
    if (rigidbody) return &rigidbody->gameObject();
    return controller ? &controller->gameObject() : nullptr;
  }
};

}  // namespace cr

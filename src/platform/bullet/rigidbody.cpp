/*
 * Links a rigid body to its world's physics system and gathers what callers ask of it in
 * `inputs_`. A velocity set twice keeps the last value, while forces add up separately for each
 * mode.
 */
#include "platform/physics.h"

namespace cr {

void Rigidbody::Awake() {
  if (Physics* physics = Physics::Of(world())) physics->Attach(*this);
}

void Rigidbody::OnDestroy() {
  // Without a physics system at Awake the link may still be empty.
  if (link_.physics != nullptr) link_.physics->Detach(*this);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  inputs_.velocity = velocity;
  inputs_.velocitySet = true;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  inputs_.angularVelocity = velocity;
  inputs_.angularVelocitySet = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      inputs_.force += force;
      return;
    case ForceMode::Impulse:
      inputs_.impulse += force;
      return;
    case ForceMode::VelocityChange:
      inputs_.velocityChange += force;
      return;
  }
}

}  // namespace cr

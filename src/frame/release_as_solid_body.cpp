/*
 * Turns a carried item loose where it is; an item lacking a collider or a rigid body skips that
 * step and keeps the rest.
 */
#include "frame/release_as_solid_body.h"

#include "platform/physics.h"

namespace cr {

void ReleaseAsSolidBody(GameObject& item) {
  item.SetParent(nullptr, true);
  if (auto* collider = item.GetComponent<Collider>()) {
    collider->SetEnabled(true);
    collider->isTrigger = false;
  }
  if (auto* body = item.GetComponent<Rigidbody>()) {
    body->isKinematic = false;
    body->useGravity = true;
    body->constraints = RigidbodyConstraints::None;
  }
}

}  // namespace cr

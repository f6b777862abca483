/*
 * Copies the target's position outright on each update, with no offset or smoothing.
 */
#include "frame/follow.h"

namespace cr {

void Follow::Update() {
  if (GameObject* target = tar.get()) gameObject().SetPosition(target->position());
}

}  // namespace cr

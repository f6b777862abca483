#include "bowling/test.h"

#include "platform/physics.h"

namespace cr {

void Test::Update() {
  Physics* physics = Physics::Of(world());
  if (physics == nullptr) return;
  const GameObject& marker = gameObject();
  // Trigger volumes are left out: the aim goes to what the ball can meet on the lane.
  RaycastHit hit;
  if (physics->Raycast(marker.position(), marker.right(), hit)) target = {hit.point.x, kAimHeight, hit.point.z};
}

}  // namespace cr

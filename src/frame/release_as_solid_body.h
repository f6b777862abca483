#pragma once
// Carried items glide as kinematic trigger volumes. An item let go at the finish (the bowled
// ball, an item a waiter throws) must fall, roll and strike as a solid body, which a kinematic
// body that ignores forces and gravity would not.
#include "platform/scene.h"

namespace cr {

/// Detaches `item` from its parent, keeping its world placement, and makes its collider solid
/// and its rigid body dynamic, with gravity and no constraints.
void ReleaseAsSolidBody(GameObject& item);

}  // namespace cr

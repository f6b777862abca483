#pragma once
// SawObstacje: the saw obstacle's own component, with no behaviour. What a saw does to items
// follows from the tag of its trigger volume ("Obstacle"), which the items read themselves.
#include "platform/scene.h"

namespace cr {

class SawObstacje : public Component {};

}  // namespace cr

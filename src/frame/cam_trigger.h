#pragma once
// CamTrigger: a trigger volume the level scenes place along the road. It has no behaviour of its
// own; it is kept as a kind so scenes that carry it still load.
#include "platform/scene.h"

namespace cr {

class CamTrigger : public Component {};

}  // namespace cr

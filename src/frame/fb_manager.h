#pragma once
// FBManager: a placeholder the level scenes carry; no fields, no behaviour. Kept as a kind so
// scenes that carry it still load.
#include "platform/scene.h"

namespace cr {

class FBManager : public Component {};

}  // namespace cr

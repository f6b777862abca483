#pragma once
// A fingerprint of the chain of parents above an object, for noticing reparenting cheaply.
#include <cstdint>

#include "platform/scene.h"

namespace cr {

/// Changes whenever the chain of parents above `object` changes (reparenting anywhere above).
std::uint64_t AncestrySignature(const GameObject& object);

}  // namespace cr

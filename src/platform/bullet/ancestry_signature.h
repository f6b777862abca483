#pragma once
// An object's world placement read in one walk up its parents.
#include <cstdint>

#include "platform/scene.h"

namespace cr {

/// World position, rotation and scale of an object (scale as GameObject::lossyScale).
struct WorldPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  friend bool operator==(const WorldPose&, const WorldPose&) = default;

  static WorldPose Of(const GameObject& object);
  /// A point given in the object's local space, in world space.
  Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
};

/// Changes whenever the chain of parents above `object` changes (reparenting anywhere above).
std::uint64_t AncestrySignature(const GameObject& object);

}  // namespace cr

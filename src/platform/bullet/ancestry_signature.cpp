#include "platform/bullet/world_pose.h"

namespace cr {

WorldPose WorldPose::Of(const GameObject& object) {
  WorldPose local{object.localPosition(), object.localRotation(), object.localScale()};
  const GameObject* parent = object.parent();
  if (parent == nullptr) return local;
  const WorldPose above = Of(*parent);
  return {above.TransformPoint(local.position), above.rotation * local.rotation, above.scale * local.scale};
}

std::uint64_t AncestrySignature(const GameObject& object) {
  // FNV-style mixing of the parents' addresses; the object's own address starts it so two
  // objects under the same parents still differ.
  std::uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = &object; o; o = o->parent()) {
    h ^= reinterpret_cast<std::uintptr_t>(o);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace cr

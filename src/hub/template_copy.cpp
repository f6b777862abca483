#include "hub/template_copy.h"

#include <string_view>

#include "platform/world.h"

namespace cr {

GameObject* CopyPlacedObject(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  constexpr std::string_view kCloneSuffix = "(Clone)";
  std::string_view name = original.name();
  if (name.ends_with(kCloneSuffix)) name.remove_suffix(kCloneSuffix.size());
  World& world = original.world();
  const Prefab* prefab = world.FindPrefab(name);
  if (prefab == nullptr) return nullptr;
  return &world.Instantiate(*prefab, position, rotation, parent);
}

}  // namespace cr

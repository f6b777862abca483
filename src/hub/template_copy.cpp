/*
 * Finds a placed object's template by name and instantiates that template, not the object itself,
 * so changes made to the object since are not copied.
 */
#include "hub/template_copy.h"

#include <string_view>

#include "platform/world.h"

namespace cr {

const Prefab* PlacedTemplate(const GameObject& placed) {
  constexpr std::string_view kCloneSuffix = "(Clone)";
  std::string_view name = placed.name();
  // Only one suffix goes: "Ball(Clone)(Clone)" looks up "Ball(Clone)".
  if (name.ends_with(kCloneSuffix)) name.remove_suffix(kCloneSuffix.size());
  return placed.world().FindPrefab(name);
}

GameObject* CopyPlacedObject(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  const Prefab* prefab = PlacedTemplate(original);
  if (prefab == nullptr) return nullptr;
  return &original.world().Instantiate(*prefab, position, rotation, parent);
}

}  // namespace cr

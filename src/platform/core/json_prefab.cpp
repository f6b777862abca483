/*
 * Makes copies of a stored description, each with a SceneLoader of its own that runs from Create
 * to Finish between the world's set-up batch calls.
 */
#include "platform/core/json_prefab.h"

#include "platform/core/scene_loader.h"

namespace cr {

GameObject& JsonPrefab::Build(World& world, GameObject* parent) const { return BuildWith(world, parent, true); }

GameObject& JsonPrefab::BuildForCheck(World& world, GameObject* parent) const {
  return BuildWith(world, parent, false);
}

GameObject& JsonPrefab::BuildWith(World& world, GameObject* parent, bool checkAbsolutePaths) const {
  world.BeginSetupBatch();
  SceneLoader loader(world, lookups_, errors_);
  loader.SetCheckAbsolutePaths(checkAbsolutePaths);
  GameObject& root = loader.Create(description_, parent);
  // Must come before EndSetupBatch: it still resolves references and switches inactive objects
  // off.
  loader.Finish();
  world.EndSetupBatch();
  return root;
}

}  // namespace cr

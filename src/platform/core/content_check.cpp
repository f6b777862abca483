#include <algorithm>

#include "platform/content.h"
#include "platform/core/json_prefab.h"

namespace cr {

std::vector<ContentError> CheckContent(const std::string& dir, const Registry& registry,
                                       const std::function<void(World&)>& setUpWorld) {
  std::vector<ContentError> errors;
  World world;
  if (setUpWorld) setUpWorld(world);
  Content content;
  content.Load(dir, registry, world.assets(), errors);
  world.SetSceneSource(&content);
  for (int i = 0; i < content.sceneCount(); ++i) world.LoadSceneNow(i);
  // Each template once more on its own, for the ones only code copies. Under an inactive
  // holder no set-up runs, as none of the scene the copy would stand in exists.
  GameObject& holder = world.CreateObject("TemplateCheck");
  holder.SetActive(false);
  for (const auto& prefab : content.templates()) prefab->BuildForCheck(world, &holder);
  for (const ContentError& error : content.buildErrors())
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
  return errors;
}

}  // namespace cr

#pragma once
// A scene source whose scenes are functions: small code-built scenes for engine tests.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace cr::test {

class CodeScenes final : public SceneSource {
 public:
  using Builder = std::function<void(World&)>;
  explicit CodeScenes(std::vector<Builder> scenes) : scenes_(std::move(scenes)) {}
  int sceneCount() const override { return static_cast<int>(scenes_.size()); }
  void BuildScene(World& world, int index) override { scenes_[static_cast<std::size_t>(index)](world); }
  const Prefab* FindPrefab(std::string_view) const override { return nullptr; }

 private:
  std::vector<Builder> scenes_;
};

}  // namespace cr::test

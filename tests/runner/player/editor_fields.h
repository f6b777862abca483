#pragma once
// Sets level-editor fields the way the scene loader does, through the registry's declarations,
// so tests reach the private editor fields without any test hook in the components.
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/registry.h"
#include "runner/player/runner_player_components.h"

namespace cr::test {

class EditorFields {
 public:
  EditorFields() { RegisterRunnerPlayerComponents(registry_); }

  void Set(Component& component, std::string_view field, const nlohmann::json& value) {
    const ComponentKind* kind = registry_.KindOf(component);
    const FieldInfo* info = kind ? kind->FindField(field) : nullptr;
    if (info == nullptr) {
      ADD_FAILURE() << "no level-editor field '" << field << "'";
      return;
    }
    Reader reader;
    info->read(component, value, reader);
  }

  const Registry& registry() const { return registry_; }

 private:
  struct Reader final : FieldReader {
    void Error(std::string message) override { ADD_FAILURE() << message; }
    const Prefab* FindPrefab(std::string_view) override { return nullptr; }
    const Material* FindMaterial(std::string_view) override { return nullptr; }
    const Sprite* FindSprite(std::string_view) override { return nullptr; }
    void ResolveObjectLater(std::string, std::function<void(GameObject&)>) override {}
    void ResolveComponentLater(std::string, std::string, std::function<bool(GameObject&)>) override {}
  };
  Registry registry_;
};

}  // namespace cr::test

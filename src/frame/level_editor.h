#pragma once
// LevelEditor: lets the level-editing tools place one copy of the level-editing manager in a
// scene. The template last set on any LevelEditor is remembered per world, so the tools can ask
// for a copy without holding a LevelEditor themselves.
#include "frame/singleton.h"
#include "platform/registry.h"

namespace cr {

class World;

/// The level-editing manager template as last copied from a LevelEditor, one per world.
class LevelEditorTemplate {
 public:
  explicit LevelEditorTemplate(World& /*world*/) {}
  const Prefab* prefab = nullptr;
};

class LevelEditor : public Singleton<LevelEditor> {
 public:
  /// The level-editing manager template; it must be named "LevelEditorManager" so its copy is
  /// named "LevelEditorManager(Clone)" and a second request finds it.
  PrefabRef levelEditorManager;

  /// Remembers `levelEditorManager` as the world's template.
  void OnValidate() override;

  /// Copies the remembered template into the scene unless an active "LevelEditorManager(Clone)"
  /// is already there. Does nothing while no template has been remembered.
  static void CreateLevelEditorManager(World& world);
};

}  // namespace cr

/*
 * Carries the template from a component to a static call through state shared per world.
 */
#include "frame/level_editor.h"

#include "frame/object_names.h"
#include "platform/world.h"

namespace cr {

// A null reference overwrites the remembered template too, after which copy requests do nothing.
void LevelEditor::OnValidate() { world().Global<LevelEditorTemplate>().prefab = levelEditorManager.get(); }

void LevelEditor::CreateLevelEditorManager(World& world) {
  const Prefab* prefab = world.Global<LevelEditorTemplate>().prefab;
  if (prefab == nullptr || world.Find(ObjectNames::LevelEditorManagerClone) != nullptr) return;
  world.Instantiate(*prefab);
}

}  // namespace cr

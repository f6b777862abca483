#pragma once
// Builds object descriptions into a world, inside the caller's set-up batch:
//   1. Create: objects depth first in file order, each with its tag, placement, components and
//      field values; survivors marked.
//   2. Finish: object references resolved (the whole scene or copy exists by then), objects
//      written inactive switched off, so their set-up waits until they are activated, then every
//      component's OnValidate, in creation order, so set-up code sees the designer's choices.
#include <functional>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_description.h"
#include "platform/core/content_expander.h"
#include "platform/core/content_field_reader.h"

namespace cr {

class SceneLoader {
 public:
  SceneLoader(World& world, const ContentLookups& lookups, std::vector<ContentError>& errors)
      : world_(world), lookups_(lookups), errors_(errors) {}

  /// Whether paths from the scene root are checked (off for a template built on its own, where
  /// the scene they point into does not exist).
  void SetCheckAbsolutePaths(bool check) { checkAbsolute_ = check; }
  /// The file being built (a scene), named in reference errors about values written elsewhere
  /// (in a template), since those depend on where the copy stands.
  void SetContextFile(std::string file) { contextFile_ = std::move(file); }
  /// Creates `desc`'s tree under `parent` (none: the scene root) and returns its root.
  GameObject& Create(const ObjectDesc& desc, GameObject* parent);
  /// Creates `written` as Create creates its expanded form (see ContentExpander), reading each
  /// template's expanded form from `templates` in place instead of copying it. Only for objects
  /// the expander found to merge at most one override into each object and to expand cleanly.
  GameObject& CreateExpanding(const ObjectDesc& written, GameObject* parent, ContentExpander& templates);
  /// Resolves references, applies active flags and runs OnValidate for all created so far.
  void Finish();

 private:
  class BuildFieldReader;
  struct PendingRef {
    std::string path;
    GameObject* from;
    Where where;
    std::string field;
    std::string kind;  // empty for a plain object reference
    std::function<bool(GameObject&)> assign;
  };

  GameObject& Place(const ObjectDesc& desc, const ObjectDesc* overrides, GameObject* parent);
  GameObject& CreateMerged(const ObjectDesc& base, const ObjectDesc& overrides, GameObject* parent,
                           ContentExpander& templates);
  void AddMergedComponents(const ObjectDesc& base, const ObjectDesc& overrides, GameObject& object);
  void AddComponent(const ComponentDesc& desc, GameObject& object);
  void AddComponent(const ComponentKind& kind, const std::vector<const FieldValue*>& fields, GameObject& object);
  void ReadField(Component& component, const ComponentKind& kind, const FieldValue& value, GameObject& object);
  void ResolveReferences();
  void ReferenceError(const PendingRef& ref, std::string message);

  World& world_;
  const ContentLookups& lookups_;
  std::vector<ContentError>& errors_;
  bool checkAbsolute_ = true;
  std::string contextFile_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> inactive_;
  std::vector<Component*> components_;
  std::vector<PendingRef> pending_;
  std::vector<const FieldValue*> mergedFields_;  // scratch of AddMergedComponents
};

}  // namespace cr

#pragma once
// A template read from a content file: builds its (expanded) description on request.
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_description.h"
#include "platform/core/content_field_reader.h"

namespace cr {

class JsonPrefab final : public Prefab {
 public:
  /// Problems found while building copies go to `errors`; `lookups` resolve names then.
  JsonPrefab(std::string name, std::string file, const ContentLookups& lookups, std::vector<ContentError>& errors)
      : name_(std::move(name)), file_(std::move(file)), lookups_(lookups), errors_(errors) {}

  const std::string& name() const override { return name_; }
  /// Builds a copy inside its own set-up batch (nested in the caller's, if any), so no set-up
  /// runs before every field and reference of the copy is in place.
  GameObject& Build(World& world, GameObject* parent) const override;

  /// The content file the template comes from, as shown in errors.
  const std::string& file() const { return file_; }
  const ObjectDesc& description() const { return description_; }
  void SetDescription(ObjectDesc description) { description_ = std::move(description); }
  /// Builds a copy with paths from the scene root left unchecked, for checking a template away
  /// from any scene (under an inactive `parent`, so that no set-up runs).
  GameObject& BuildForCheck(World& world, GameObject* parent) const;

 private:
  GameObject& BuildWith(World& world, GameObject* parent, bool checkAbsolutePaths) const;

  std::string name_;
  std::string file_;
  const ContentLookups& lookups_;
  std::vector<ContentError>& errors_;
  ObjectDesc description_;
};

}  // namespace cr

#pragma once
// A field reader for checking values without a world: it records errors at one place and field,
// looks names up through the given lookups, and checks object paths only for their spelling
// (they are resolved when the scene or copy is built).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_description.h"

namespace cr {

/// Name lookups available while checking; unset ones find nothing.
struct ContentLookups {
  std::function<const Prefab*(std::string_view)> prefab;
  const AssetLibrary* assets = nullptr;
};

class ContentFieldReader final : public FieldReader {
 public:
  ContentFieldReader(std::vector<ContentError>& errors, Where where, std::string field, const ContentLookups& lookups)
      : errors_(errors), where_(std::move(where)), field_(std::move(field)), lookups_(lookups) {}

  void Error(std::string message) override;
  const Prefab* FindPrefab(std::string_view name) override;
  const Material* FindMaterial(std::string_view name) override;
  const Sprite* FindSprite(std::string_view name) override;
  void ResolveObjectLater(std::string path, std::function<void(GameObject&)> assign) override;
  void ResolveComponentLater(std::string path, std::string kind, std::function<bool(GameObject&)> assign) override;

  /// True once an error was recorded through this reader.
  bool failed() const { return failed_; }

 private:
  std::vector<ContentError>& errors_;
  Where where_;
  std::string field_;
  const ContentLookups& lookups_;
  bool failed_ = false;
};

}  // namespace cr

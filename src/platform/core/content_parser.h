#pragma once
// Reads the objects of one scene or template file into descriptions, checking everything that
// needs no world: keys, kinds, field names and field values. Problems are recorded and the bad
// part left out (a bad value keeps the field's default), so the rest still loads.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/content_description.h"
#include "platform/core/content_field_reader.h"

namespace cr {

class ContentParser {
 public:
  ContentParser(const Registry& registry, const ContentLookups& lookups, std::vector<ContentError>& errors,
                std::string file)
      : registry_(registry), lookups_(lookups), errors_(errors), file_(std::move(file)) {}

  /// Reads one object (or template copy) written under the object at `parentPath` (empty for a
  /// root). None when it cannot stand at all (not an object, no name).
  std::optional<ObjectDesc> ParseObject(const nlohmann::json& j, const std::string& parentPath);

 private:
  void ParseKey(const std::string& key, const nlohmann::json& value, ObjectDesc& object, bool isRoot);
  template <class V>
  bool ReadValue(const nlohmann::json& j, V& out, const Where& where, const std::string& field);
  void ParseComponents(const nlohmann::json& list, ObjectDesc& object);
  std::optional<ComponentDesc> ParseComponent(const nlohmann::json& j, const Where& where);
  void ParseChildren(const nlohmann::json& list, ObjectDesc& object);
  void Error(const Where& where, std::string field, std::string message);

  const Registry& registry_;
  const ContentLookups& lookups_;
  std::vector<ContentError>& errors_;
  std::string file_;
};

}  // namespace cr

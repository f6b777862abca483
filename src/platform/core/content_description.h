#pragma once
// The parsed form of content objects: what a scene or template file says about each object,
// with template copies expanded and their overrides merged in. Builders turn it into objects.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/maths.h"
#include "platform/registry.h"

namespace cr {

/// Where something was written: the file and the object's path within that file.
struct Where {
  std::string file;
  std::string objectPath;
};

/// One field value as written, with the place it was written (a copy's override comes from the
/// file holding the copy, the rest from the template's file).
struct FieldValue {
  std::string name;
  nlohmann::json value;
  Where where;
};

struct ComponentDesc {
  const ComponentKind* kind = nullptr;
  std::vector<FieldValue> fields;
};

/// One object; unset optionals keep the engine's defaults.
struct ObjectDesc {
  std::string name;
  std::string templateName;  ///< a copy of this template; empty once expanded or when not a copy
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::optional<bool> survive;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  Where where;
};

}  // namespace cr

/*
 * Walks parsed JSON downward and builds object descriptions from it. ParseObject settles an
 * object's name and path first, then hands its keys one by one to ParseKey, which stores simple
 * values through ReadValue and passes lists to ParseComponents and ParseChildren; the latter calls
 * ParseObject again for nested objects. Problems go to the caller's shared error list, marked with
 * file and object path, and the walk carries on with the next part.
 */
#include "platform/core/content_parser.h"

#include "platform/core/content_suggest.h"

namespace cr {

namespace {

// Used only to suggest a spelling. ParseKey decides which keys are accepted, so a new key has to
// be added in both places.
const std::vector<std::string> kObjectKeys = {"name",     "template", "tag",        "active",   "position",
                                              "rotation", "scale",    "components", "children", "survive"};

std::vector<std::string> KindNames(const Registry& registry) {
  std::vector<std::string> names;
  for (const auto& kind : registry.kinds()) names.push_back(kind->name);
  return names;
}

std::vector<std::string> FieldNames(const ComponentKind& kind) {
  std::vector<std::string> names;
  for (const auto& field : kind.fields) names.push_back(field.name);
  return names;
}

}  // namespace

// `field` stays empty when the problem belongs to no single field, such as an object without a
// name.
void ContentParser::Error(const Where& where, std::string field, std::string message) {
  errors_.push_back({where.file, where.objectPath, std::move(field), std::move(message)});
}

// Reads into a copy and hands it over only when the codec reported no error, so a failed read
// leaves `out` as it was.
template <class V>
bool ContentParser::ReadValue(const nlohmann::json& j, V& out, const Where& where, const std::string& field) {
  ContentFieldReader reader(errors_, where, field, lookups_);
  V value = out;
  FieldCodec<V>::Read(j, value, reader);
  if (reader.failed()) return false;
  out = value;
  return true;
}

std::optional<ObjectDesc> ContentParser::ParseObject(const nlohmann::json& j, const std::string& parentPath) {
  const Where here{file_, parentPath};
  if (!j.is_object()) {
    Error(here, "", "expected an object, got " + DescribeJson(j));
    return std::nullopt;
  }
  ObjectDesc object;
  // No name is known yet, so errors in these two keys are filed under the parent's path.
  if (auto it = j.find("template"); it != j.end()) ReadValue(*it, object.templateName, here, "template");
  if (auto it = j.find("name"); it != j.end()) ReadValue(*it, object.name, here, "name");
  // A copy may leave out its name: {"template": "Coin"} becomes an object called "Coin".
  if (object.name.empty()) object.name = object.templateName;
  if (object.name.empty()) {
    Error(here, "", j.contains("template") ? "copy of an unnamed template" : "object without a \"name\"");
    return std::nullopt;
  }
  // Must be set before the keys are parsed, because their errors and the children's paths are
  // built from it. A child "Bar" under "Canvas" gets "Canvas/Bar"; a root gets just its name.
  object.where = {file_, parentPath.empty() ? object.name : parentPath + "/" + object.name};
  for (const auto& [key, value] : j.items()) ParseKey(key, value, object, parentPath.empty());
  return object;
}

void ContentParser::ParseKey(const std::string& key, const nlohmann::json& value, ObjectDesc& object, bool isRoot) {
  const Where& where = object.where;
  // `initial` gives the codec its type and starting value. The slot is assigned only after a good
  // read, so a bad value looks the same as a key left out.
  auto read = [&](auto& slot, auto initial) {
    auto v = initial;
    if (ReadValue(value, v, where, key)) slot = v;
  };
  // ParseObject has read both already; without this line they would be reported as unknown keys.
  if (key == "name" || key == "template") return;
  if (key == "tag") return read(object.tag, std::string());
  if (key == "active") return read(object.active, true);
  if (key == "position") return read(object.position, Vec3(0.0f));
  if (key == "rotation") return read(object.rotation, kIdentityRotation);
  if (key == "components") return ParseComponents(value, object);
  if (key == "children") return ParseChildren(value, object);
  if (key == "scale") {
    // A single number scales all axes alike: 2 becomes (2, 2, 2). Anything else must be a list of
    // three.
    if (value.is_number()) {
      float uniform = 1.0f;
      if (ReadValue(value, uniform, where, key)) object.scale = Vec3(uniform);
    } else {
      read(object.scale, Vec3(1.0f));
    }
    return;
  }
  if (key == "survive") {
    if (!isRoot) return Error(where, key, "only root objects can survive scene loads");
    return read(object.survive, false);
  }
  Error(where, key, "unknown key '" + key + "'" + SuggestName(key, kObjectKeys));
}

void ContentParser::ParseComponents(const nlohmann::json& list, ObjectDesc& object) {
  if (!list.is_array()) return Error(object.where, "components", "expected a list, got " + DescribeJson(list));
  for (const auto& entry : list)
    if (auto component = ParseComponent(entry, object.where)) object.components.push_back(std::move(*component));
}

// An entry is {"type": "Kind", "field": value, ...}, or {"Kind": {"field": value, ...}} for kinds
// that have a field called "type" themselves (a gate's model choice).
std::optional<ComponentDesc> ContentParser::ParseComponent(const nlohmann::json& j, const Where& where) {
  // Having a "type" key always selects the flat form, so {"Kind": {}} is nested, while {"type":
  // "Kind"} is flat although it too has one key.
  const bool nested = j.is_object() && j.size() == 1 && !j.contains("type") && j.begin().value().is_object();
  if (!nested && (!j.is_object() || !j.contains("type") || !j["type"].is_string())) {
    Error(where, "components", "expected {\"type\": \"Kind\", ...} or {\"Kind\": {...}}, got " + DescribeJson(j));
    return std::nullopt;
  }
  const std::string type = nested ? j.begin().key() : j["type"].get<std::string>();
  const nlohmann::json& fields = nested ? j.begin().value() : j;
  ComponentDesc component;
  component.kind = registry_.Find(type);
  if (!component.kind) {
    Error(where, "", "unknown component kind '" + type + "'" + SuggestName(type, KindNames(registry_)));
    return std::nullopt;
  }
  // A detached instance takes each value once, so a value that does not fit is found here.
  const auto scratch = component.kind->create();
  for (const auto& [name, value] : fields.items()) {
    // Only the flat form uses "type" for the kind; in the nested form it is an ordinary field.
    if (!nested && name == "type") continue;
    const std::string field = type + "." + name;
    const FieldInfo* info = component.kind->FindField(name);
    if (!info) {
      Error(where, field, type + " has no field '" + name + "'" + SuggestName(name, FieldNames(*component.kind)));
      continue;
    }
    ContentFieldReader reader(errors_, where, field, lookups_);
    info->read(*scratch, value, reader);
    // The JSON is kept, not the value read into the scratch instance. A refused field is dropped
    // alone and the component keeps the others.
    if (!reader.failed()) component.fields.push_back({name, value, where});
  }
  return component;
}

void ContentParser::ParseChildren(const nlohmann::json& list, ObjectDesc& object) {
  if (!list.is_array()) return Error(object.where, "children", "expected a list, got " + DescribeJson(list));
  for (const auto& entry : list)
    if (auto child = ParseObject(entry, object.where.objectPath)) object.children.push_back(std::move(*child));
}

}  // namespace cr

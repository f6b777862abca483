#include "platform/content.h"

#include <algorithm>

#include "platform/format.h"

namespace cr {

std::optional<nlohmann::json> ProbeField(World& world, const Registry& registry, std::string_view kindAndField) {
  const auto dot = kindAndField.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const ComponentKind* kind = registry.Find(kindAndField.substr(0, dot));
  const FieldInfo* field = kind ? kind->FindField(kindAndField.substr(dot + 1)) : nullptr;
  if (!field) return std::nullopt;
  std::optional<nlohmann::json> value;
  world.Visit([&](GameObject& object) {
    for (const auto& component : object.components()) {
      if (!kind->isInstance(*component)) continue;
      value = field->write(*component);
      return false;
    }
    return true;
  });
  return value;
}

namespace {

/// A field value as a file would write it, compactly, with floats as short as they read back.
std::string ValueText(const nlohmann::json& value) {
  if (value.is_number_float()) return FormatGeneral(value.get<float>());
  if (value.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + ValueText(value[i]);
    return text + "]";
  }
  if (value.is_object()) {
    std::string text = "{";
    for (const auto& [key, item] : value.items()) text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + ValueText(item);
    return text + "}";
  }
  return value.dump();
}

// A Markdown table cell may not hold a bare '|'.
std::string Cell(std::string text) {
  for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
  return text;
}

}  // namespace

std::string DescribeKinds(const Registry& registry) {
  std::vector<const ComponentKind*> kinds;
  for (const auto& kind : registry.kinds()) kinds.push_back(kind.get());
  std::sort(kinds.begin(), kinds.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  std::string out = "## Component kinds\n";
  for (const ComponentKind* kind : kinds) {
    // A component made fresh holds the values a file gets for the fields it leaves out.
    const std::unique_ptr<Component> fresh = kind->create();
    out += "\n### " + kind->name + "\n\n| field | type | default |\n|---|---|---|\n";
    for (const FieldInfo& field : kind->fields) {
      std::string type = field.range ? field.typeName + ", " + field.range->ToString() : field.typeName;
      // A list of records shows the keys of one, with the values a fresh one has.
      if (field.itemDefault)
        if (const nlohmann::json item = field.itemDefault(); item.is_object())
          type += ", each `" + ValueText(item) + "`";
      out += "| `" + field.name + "` | " + Cell(type) + " | `" + Cell(ValueText(field.write(*fresh))) + "` |\n";
    }
  }
  return out;
}

}  // namespace cr

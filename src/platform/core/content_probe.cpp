#include "platform/content.h"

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

std::string DescribeKinds(const Registry& registry) {
  std::string out;
  for (const auto& kind : registry.kinds()) {
    out += kind->name + ":";
    for (std::size_t i = 0; i < kind->fields.size(); ++i)
      out += (i ? ", " : " ") + kind->fields[i].name + " (" + kind->fields[i].typeName +
             (kind->fields[i].range ? ", " + kind->fields[i].range->ToString() : "") + ")";
    if (kind->fields.empty()) out += " no fields";
    out += "\n";
  }
  return out;
}

}  // namespace cr

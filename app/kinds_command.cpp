// `chainrun kinds`: the catalogue of what a level designer can place. Every component kind comes
// from the game's registry, with each field's type, accepted range and the value a file gets when
// it leaves the field out (read from a freshly made component); every template is built from the
// content folder and shown as its tree of objects and component kinds. Nothing is written by
// hand, so the catalogue cannot go stale.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/format.h"
#include "session.h"

namespace cr::app {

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
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      text += (first ? "\"" : ", \"") + key + "\": " + ValueText(item);
      first = false;
    }
    return text + "}";
  }
  return value.dump();
}

std::string TypeText(const FieldInfo& field) {
  return field.range ? field.typeName + ", " + field.range->ToString() : field.typeName;
}

// Table cells may not hold a bare '|'.
std::string Cell(std::string text) {
  for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
  return text;
}

std::vector<const ComponentKind*> KindsByName(const Registry& registry) {
  std::vector<const ComponentKind*> kinds;
  for (const auto& kind : registry.kinds()) kinds.push_back(kind.get());
  std::sort(kinds.begin(), kinds.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  return kinds;
}

void PrintKinds(const Registry& registry) {
  std::printf("## Component kinds\n");
  for (const ComponentKind* kind : KindsByName(registry)) {
    const std::unique_ptr<Component> fresh = kind->create();
    std::printf("\n### %s\n\n| field | type | default |\n|---|---|---|\n", kind->name.c_str());
    for (const FieldInfo& field : kind->fields)
      std::printf("| `%s` | %s | `%s` |\n", field.name.c_str(), Cell(TypeText(field)).c_str(),
                  Cell(ValueText(field.write(*fresh))).c_str());
  }
}

/// One object of a template and its children, indented by depth: name, tag, whether it is
/// placed inactive, and its components (those placed disabled marked so).
void PrintObject(const GameObject& object, const Registry& registry, int depth) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += "- " + object.name();
  if (object.tag() != "Untagged") line += ", tag \"" + object.tag() + "\"";
  if (!object.activeSelf()) line += ", inactive";
  std::string kinds;
  for (const auto& component : object.components()) {
    const ComponentKind* kind = registry.KindOf(*component);
    if (kind == nullptr) continue;
    kinds += (kinds.empty() ? "" : ", ") + kind->name + (component->enabled() ? "" : " (disabled)");
  }
  if (!kinds.empty()) line += ": " + kinds;
  std::printf("%s\n", line.c_str());
  for (const GameObject* child : object.children()) PrintObject(*child, registry, depth + 1);
}

void PrintTemplates(const Content& content, const Registry& registry, World& world, const std::string& dir) {
  std::vector<Content::TemplateFile> templates = content.templateFiles();
  std::sort(templates.begin(), templates.end(),
            [](const auto& a, const auto& b) { return a.prefab->name() < b.prefab->name(); });
  // Copies built under an inactive holder get no set-up: none of the scene they would join exists.
  GameObject& holder = world.CreateObject("Catalogue");
  holder.SetActive(false);
  const std::filesystem::path root = std::filesystem::path(dir).lexically_normal();
  std::printf("\n## Templates\n");
  for (const Content::TemplateFile& entry : templates) {
    const std::string file = std::filesystem::path(entry.file).lexically_relative(root).generic_string();
    std::printf("\n### %s\n\n`%s`\n\n", entry.prefab->name().c_str(), file.c_str());
    GameObject& copy = world.Instantiate(*entry.prefab, &holder);
    copy.SetName(entry.prefab->name());
    PrintObject(copy, registry, 0);
  }
}

}  // namespace

int RunKinds(const Options& o) {
  Registry registry;
  RegisterGame(registry);
  World world;
  InstallEngine(world);
  Content content;
  std::vector<ContentError> errors;
  const std::string dir = ContentDir(o);
  if (!content.Load(dir, registry, world.assets(), errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "chainrun: the content has %zu error(s); `chainrun check` lists them\n", errors.size());
    return 1;
  }
  world.SetSceneSource(&content);
  std::printf(
      "# Component kinds and templates\n\n"
      "What a scene or template file can place, generated by `chainrun kinds` from the game's registry\n"
      "and the content folder. A default is the value a file gets when it leaves the field out; how\n"
      "files are written is in [content-format.md](content-format.md).\n\n");
  PrintKinds(registry);
  PrintTemplates(content, registry, world, dir);
  return 0;
}

}  // namespace cr::app

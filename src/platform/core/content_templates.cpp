#include "platform/content.h"
#include "platform/core/content_load_context.h"
#include "platform/core/content_parser.h"
#include "platform/core/json_prefab.h"

namespace cr {

namespace {

// A template is named by its root object, or, for a variant of another template written
// without a name, by that template.
std::string TemplateName(const nlohmann::json& j) {
  for (const char* key : {"name", "template"})
    if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
  return {};
}

}  // namespace

// Three passes: every template is named first, so that fields may name any template; then each
// file is read; then copies inside templates are expanded, now that all of them are known.
void Content::LoadTemplates(const nlohmann::json& folders, Context& context) {
  const std::string buildFile = context.folder.Shown("build.json");
  if (!folders.is_array()) {
    context.errors.push_back({buildFile, "", "templates", "expected a list of folders, got " + DescribeJson(folders)});
    return;
  }
  std::vector<nlohmann::json> files;
  for (const auto& folder : folders) {
    if (!folder.is_string()) {
      context.errors.push_back({buildFile, "", "templates", "expected a folder name, got " + DescribeJson(folder)});
      continue;
    }
    const std::string dir = folder.get<std::string>();
    if (std::string problem = context.folder.PathProblem(dir); !problem.empty()) {
      context.errors.push_back({buildFile, "", "templates", problem});
      continue;
    }
    if (!context.folder.IsFolder(dir)) {
      context.errors.push_back({buildFile, "", "templates", "folder '" + dir + "' not found"});
      continue;
    }
    for (const std::string& file : context.folder.ListJson(dir)) {
      auto j = context.Read(file, "templates");
      if (!j) continue;
      const std::string shown = context.folder.Shown(file);
      const std::string name = TemplateName(*j);
      if (name.empty()) {
        context.errors.push_back({shown, "", "name", "a template's root object needs a \"name\""});
        continue;
      }
      if (const auto* other = static_cast<const JsonPrefab*>(FindPrefab(name))) {
        context.errors.push_back(
            {shown, name, "name", "template '" + name + "' is defined already in " + other->file()});
        continue;
      }
      templates_.push_back(std::make_unique<JsonPrefab>(name, shown, *lookups_, buildErrors_));
      files.push_back(std::move(*j));
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    ContentParser parser(*registry_, *lookups_, context.errors, templates_[i]->file());
    if (auto raw = parser.ParseObject(files[i], ""))
      context.expander.AddTemplate(context.rawTemplates.emplace_back(std::move(*raw)));
  }
  context.expander.ExpandAll();
  for (const auto& prefab : templates_) {
    const ObjectDesc* expanded = context.expander.Expanded(prefab->name());
    ObjectDesc fallback;  // a template that cannot be made still builds, as an empty object
    fallback.name = prefab->name();
    prefab->SetDescription(expanded ? *expanded : fallback);
  }
}

}  // namespace cr

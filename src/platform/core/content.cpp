/*
 * Loads a content folder, then builds its scenes into a World on request. Load reads build.json,
 * fills the asset library, then loads the templates and last the scenes, because scene roots are
 * expanded against the templates. Each scene keeps its roots as parsed, next to a parallel list of
 * flags telling which roots can be built straight from the templates' expanded forms. BuildScene
 * follows those flags when it hands the roots to a SceneLoader. Load problems go to the caller's
 * list, build problems to buildErrors_.
 */
#include "platform/content.h"

#include <cassert>

#include "platform/core/content_assets.h"
#include "platform/core/content_load_context.h"
#include "platform/core/content_parser.h"
#include "platform/core/content_suggest.h"
#include "platform/core/json_prefab.h"
#include "platform/core/scene_loader.h"

namespace cr {

namespace {
const std::vector<std::string> kBuildKeys = {"scenes", "templates", "materials", "sprites"};
constexpr const char* kBuildFile = "build.json";
}  // namespace

// The callback searches templates_ when it is called, so it also finds templates loaded after
// construction.
Content::Content() : lookups_(std::make_unique<ContentLookups>()) {
  lookups_->prefab = [this](std::string_view name) { return FindPrefab(name); };
}

// Defined here because destroying the unique_ptr members needs complete types such as
// ContentLookups.
Content::~Content() = default;

// A bad path is reported against build.json under the key that named the file, and ReadJson is
// then not tried.
std::optional<nlohmann::json> Content::Context::Read(const std::string& relative, const std::string& key) {
  if (std::string problem = folder.PathProblem(relative); !problem.empty()) {
    errors.push_back({folder.Shown(kBuildFile), "", key, problem});
    return std::nullopt;
  }
  return folder.ReadJson(relative, errors);
}

bool Content::Load(const std::string& dir, const Registry& registry, AssetLibrary& assets,
                   std::vector<ContentError>& errors) {
  assert(scenes_.empty() && templates_.empty() && "Content::Load: load each Content once");
  // The caller's list may already hold errors, so success means that this call added none: 2
  // before and 2 after returns true.
  const std::size_t errorsBefore = errors.size();
  // Only the addresses are kept, so the registry and the asset library must outlive their use by
  // this Content.
  registry_ = &registry;
  assets_ = &assets;
  lookups_->assets = &assets;
  expansion_ = std::make_unique<Expansion>(errors);
  Context context(dir, errors, *expansion_);
  const auto build = context.folder.ReadJson(kBuildFile, errors);
  if (!build) return false;
  if (!build->is_object()) {
    errors.push_back({context.folder.Shown(kBuildFile), "", "", "expected an object, got " + DescribeJson(*build)});
    return false;
  }
  for (const auto& [key, value] : build->items())
    if (std::find(kBuildKeys.begin(), kBuildKeys.end(), key) == kBuildKeys.end())
      errors.push_back(
          {context.folder.Shown(kBuildFile), "", key, "unknown key '" + key + "'" + SuggestName(key, kBuildKeys)});
  LoadAssets(*build, context);
  LoadTemplates(build->value("templates", nlohmann::json::array()), context);
  if (!build->contains("scenes"))
    errors.push_back({context.folder.Shown(kBuildFile), "", "scenes", "missing: the list of scene files"});
  // A missing list was reported just above; the empty default keeps LoadScenes from reporting it a
  // second time.
  LoadScenes(build->value("scenes", nlohmann::json::array()), context);
  return errors.size() == errorsBefore;
}

void Content::LoadAssets(const nlohmann::json& build, Context& context) {
  // Both keys are optional, so an absent one is skipped silently, and a bad value under one does
  // not stop the other from loading.
  auto load = [&](const char* key, auto loadFile) {
    if (!build.contains(key)) return;
    if (!build[key].is_string()) {
      context.errors.push_back(
          {context.folder.Shown(kBuildFile), "", key, "expected a file name, got " + DescribeJson(build[key])});
      return;
    }
    const std::string file = build[key].get<std::string>();
    if (auto j = context.Read(file, key)) loadFile(*j, context.folder.Shown(file), *assets_, context.errors);
  };
  load("materials", &ContentAssets::LoadMaterials);
  load("sprites", &ContentAssets::LoadSprites);
}

void Content::LoadScenes(const nlohmann::json& scenes, Context& context) {
  if (!scenes.is_array()) {
    context.errors.push_back({context.folder.Shown(kBuildFile), "", "scenes",
                              "expected a list of scene files, got " + DescribeJson(scenes)});
    return;
  }
  // With ["a.json", 5, "b.json"] the 5 becomes an empty Scene at index 1 and b.json keeps index 2.
  for (const auto& entry : scenes) {
    if (entry.is_string()) {
      LoadScene(entry.get<std::string>(), context);
      continue;
    }
    // The entry still takes its build index, so the indices of later scenes stay as written.
    context.errors.push_back(
        {context.folder.Shown(kBuildFile), "", "scenes", "expected a scene file name, got " + DescribeJson(entry)});
    scenes_.push_back({});
  }
}

void Content::LoadScene(const std::string& file, Context& context) {
  // Added before the file is read, so a file that fails still holds its index, with no roots. The
  // reference stays valid because scenes_ does not grow again until this function returns.
  Scene& scene = scenes_.emplace_back(Scene{file, context.folder.Shown(file), {}, {}});
  const auto j = context.Read(file, "scenes");
  if (!j) return;
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    context.errors.push_back({scene.shown, "", "", "expected {\"objects\": [...]}, got " + DescribeJson(*j)});
    return;
  }
  for (const auto& [key, value] : j->items())
    if (key != "objects") context.errors.push_back({scene.shown, "", key, "unknown key '" + key + "'"});
  ContentParser parser(*registry_, *lookups_, context.errors, scene.shown);
  // Each root is kept as written. One that can be built straight from the templates' expanded
  // forms is only counted; the others are expanded once here for their problems.
  for (const auto& root : (*j)["objects"]) {
    auto raw = parser.ParseObject(root, "");
    if (!raw) continue;
    if (context.expander.ExpandsDirectly(*raw)) {
      scene.direct.push_back(true);
      scene.roots.push_back(std::move(*raw));
      continue;
    }
    const std::size_t errorsBefore = context.errors.size();
    // A root that cannot be made gets no entry in either list, which keeps roots and direct the
    // same length.
    if (!context.expander.Expand(*raw)) continue;
    // Expanding without an error is not enough. If two override children named "Lamp" merge into
    // the same template child, MergesOnce is false, so the root is stored as not direct and
    // BuildScene expands it.
    scene.direct.push_back(context.errors.size() == errorsBefore && context.expander.MergesOnce(*raw));
    scene.roots.push_back(std::move(*raw));
  }
}

void Content::BuildScene(World& world, int index) {
  // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
  // throws too.
  const Scene& scene = scenes_.at(static_cast<std::size_t>(index));
  SceneLoader loader(world, *lookups_, buildErrors_);
  loader.SetContextFile(scene.shown);
  ContentExpander& expander = expansion_->expander;
  // Roots that expand with problems are expanded first, all of them before any object is made,
  // so their problems are reported again, in order, ahead of those of the build.
  std::vector<std::optional<ObjectDesc>> expanded(scene.roots.size());  // the loader refers to them until it finishes
  // Until now the expander reported to the list given to Load, which belongs to that caller and
  // may no longer exist.
  expander.ReportTo(buildErrors_);
  for (std::size_t i = 0; i < scene.roots.size(); ++i)
    if (!scene.direct[i]) expanded[i] = expander.Expand(scene.roots[i]);
  // Direct and expanded roots are created in one loop to keep the order of the file; a root whose
  // expansion gave nothing is skipped.
  for (std::size_t i = 0; i < scene.roots.size(); ++i) {
    if (scene.direct[i])
      loader.CreateExpanding(scene.roots[i], nullptr, expander);
    else if (expanded[i])
      loader.Create(*expanded[i], nullptr);
  }
  loader.Finish();
}

const Prefab* Content::FindPrefab(std::string_view name) const {
  for (const auto& prefab : templates_)
    if (prefab->name() == name) return prefab.get();
  return nullptr;
}

std::vector<Content::TemplateFile> Content::templateFiles() const {
  std::vector<TemplateFile> list;
  for (const auto& prefab : templates_) list.push_back({prefab.get(), prefab->file()});
  return list;
}

const std::string& Content::sceneFile(int index) const { return scenes_.at(static_cast<std::size_t>(index)).file; }

}  // namespace cr

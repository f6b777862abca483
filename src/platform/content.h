#pragma once
// The content loader: reads a content folder (build.json, materials, sprites, templates and
// scenes, all JSON written by hand; see docs/content-format.md) and serves its scenes and
// templates to a World.
//
//   Content content;
//   std::vector<ContentError> errors;
//   content.Load("content", registry, world.assets(), errors);
//   world.SetSceneSource(&content);
//   world.LoadSceneNow(0);
//
// Load checks everything it can without a world and reports every problem at once; the part
// that fails keeps its defaults and the rest still loads. Object references are resolved when a
// scene or copy is built; problems found then go to buildErrors().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry.h"
#include "platform/world.h"

namespace cr {

class ContentExpander;
class ContentFolder;
class JsonPrefab;
struct ContentLookups;
struct ObjectDesc;

/// One problem in the content, located as precisely as the problem allows.
struct ContentError {
  std::string file;        ///< "content/scenes/level1.json"
  std::string objectPath;  ///< "Canvas/LevelBar" within that file; empty for file-level problems
  std::string field;       ///< "UIManager.levelText", "position", ...; empty when not about one
  std::string message;     ///< "no object at path 'Canvas/LevelBr'"

  /// "file: objectPath: field: message", leaving out the empty parts.
  std::string ToString() const;
  friend bool operator==(const ContentError&, const ContentError&) = default;
};

/// The scenes and templates of one content folder.
class Content final : public SceneSource {
 public:
  Content();
  ~Content() override;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  /// Loads the content folder `dir`: materials and sprites go into `assets`, which must outlive
  /// this; `registry` too. Every problem found is appended to `errors`. Returns true when none.
  bool Load(const std::string& dir, const Registry& registry, AssetLibrary& assets, std::vector<ContentError>& errors);

  int sceneCount() const override { return static_cast<int>(scenes_.size()); }
  /// Builds scene `index`: objects, fields, references, active flags, then every OnValidate.
  void BuildScene(World& world, int index) override;
  const Prefab* FindPrefab(std::string_view name) const override;

  /// The file of scene `index` as named in build.json ("scenes/level1.json").
  const std::string& sceneFile(int index) const;
  std::string_view sceneName(int index) const override { return sceneFile(index); }
  /// Every template, in load order.
  const std::vector<std::unique_ptr<JsonPrefab>>& templates() const { return templates_; }
  /// A template and the file it comes from, as named in errors.
  struct TemplateFile {
    const Prefab* prefab = nullptr;
    std::string file;
  };
  /// Every template with its file, in load order, for listings.
  std::vector<TemplateFile> templateFiles() const;
  /// Problems found while building scenes and copies since the last ClearBuildErrors.
  const std::vector<ContentError>& buildErrors() const { return buildErrors_; }
  void ClearBuildErrors() { buildErrors_.clear(); }

 private:
  struct Scene {
    std::string file;               // as listed in build.json
    std::string shown;              // as named in errors
    std::vector<ObjectDesc> roots;  // as written: template copies are expanded when it is built
    // Per root: built straight from the templates' expanded forms, since it expanded without a
    // problem and merges at most one override into each object; the others are expanded first.
    std::vector<bool> direct;
  };
  struct Expansion;
  struct Context;  // the state of one Load

  void LoadAssets(const nlohmann::json& build, Context& context);
  void LoadTemplates(const nlohmann::json& folders, Context& context);
  void LoadScenes(const nlohmann::json& scenes, Context& context);
  void LoadScene(const std::string& file, Context& context);

  const Registry* registry_ = nullptr;
  AssetLibrary* assets_ = nullptr;
  std::unique_ptr<ContentLookups> lookups_;
  std::unique_ptr<Expansion> expansion_;
  std::vector<Scene> scenes_;
  std::vector<std::unique_ptr<JsonPrefab>> templates_;
  std::vector<ContentError> buildErrors_;
};

/// Loads the content folder `dir` and builds every scene in order in a scratch world (the
/// survivors of earlier scenes present, as in play) and every template on its own, so that
/// references are checked too. `setUpWorld`, when given, first adds the engine systems the
/// components expect. Returns every problem, each once.
std::vector<ContentError> CheckContent(const std::string& dir, const Registry& registry,
                                       const std::function<void(World&)>& setUpWorld = {});

/// Field `kindAndField` ("PlayerX.OwnMoney") of the first component of that kind on an active
/// object, in scene order; none when the kind, the field or such a component does not exist.
std::optional<nlohmann::json> ProbeField(World& world, const Registry& registry, std::string_view kindAndField);

/// Every registered kind by name, as Markdown: a "### Kind" heading and a table of its fields with
/// each one's type (and accepted range) and default, the value a file gets when it leaves the
/// field out: "| `speed` | float, -3600 to 3600 | `90` |".
std::string DescribeKinds(const Registry& registry);

}  // namespace cr

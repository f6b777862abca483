#pragma once
// A content folder written into a temporary directory per test, tiny components that exercise
// every field codec, and a world to build into.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content.h"

namespace cr::test {

enum class Mode { Slow, Fast };

/// Holds a field of every codec type.
struct Probe : Component {
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  double weight = 0.0;
  std::string label;
  Vec2 size{0.0f};
  Vec3 axis{0.0f};
  Color tint{1.0f};
  Quat turn = kIdentityRotation;
  PrefabRef spawn;
  ObjectRef target;
  Ref<Probe> partner;
  MaterialRef material;
  SpriteRef icon;
  std::vector<int> steps;
  std::vector<ObjectRef> stops;
  Mode mode = Mode::Slow;
};

/// A kind with a field called "type", like a gate's model choice.
struct Door : Component {
  Mode type = Mode::Slow;
  int price = 2;
};

/// The lines recorders write, one list per world.
struct RecorderLog {
  explicit RecorderLog(World&) {}
  std::vector<std::string> lines;
};

/// Logs "validate <value> <target>" and "awake <value>"; OnValidate activates `show`, the way a
/// gate's edit hook shows the model chosen for it.
struct Recorder : Component {
  int value = 0;
  ObjectRef target;
  ObjectRef show;
  void OnValidate() override;
  void Awake() override;
};

void RegisterContentTestKinds(Registry& registry);

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes `text` to `relative` inside the content folder.
  void Write(const std::string& relative, const std::string& text) const;
  /// Writes build.json listing `scenes` (the templates folder, materials and sprites as well).
  void UseScenes(const std::vector<std::string>& scenes) const;
  /// A scene file holding these root objects (a JSON list's items, without the brackets).
  static std::string Scene(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }
  /// Loads the folder into world_; the errors land in errors_.
  bool Load();
  /// Loads, then builds scene 0.
  void LoadScene0();
  std::vector<std::string>& log() { return world_.Global<RecorderLog>().lines; }

  std::filesystem::path dir_;
  Registry registry_;
  Content content_;
  World world_;
  std::vector<ContentError> errors_;
};

/// Whether `errors` holds one at a file ending in `file`, with this object path and field, whose
/// message contains `message`.
::testing::AssertionResult HasError(const std::vector<ContentError>& errors, const std::string& file,
                                    const std::string& objectPath, const std::string& field,
                                    const std::string& message);

}  // namespace cr::test

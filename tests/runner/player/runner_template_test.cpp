// The runner template (content/templates/runner.json) as a level places it: loaded by the
// content loader into a small level with a road and the starting item, then played from the tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/ui_manager.h"
#include "platform/content.h"
#include "platform/spin.h"
#include "platform/ui.h"
#include "runner/finish/finish_tap.h"
#include "runner/finish/runner_finish_components.h"
#include "runner/items/runner_item_components.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/runner_player_components.h"
#include "runner/player/swerve_input.h"
#include "runner_test_world.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// A plain item template of the level's kind, so the test needs only the runner's own file.
constexpr const char* kRock = R"({"name": "Rock", "tag": "Platform",
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "SphereCollider", "isTrigger": true, "radius": 1.3},
    {"type": "ParentConstraint", "translationAxis": "YZ"},
    {"type": "PlatformManager", "enabled": false},
    {"type": "Stackable"}
  ],
  "children": [{"name": "Stages", "components": [{"type": "Spin", "enabled": false}]}]
})";

// The road box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches from z = -100
// to 300, well past the distance run. The item overrides its template's name with "first", the
// name that marks the starting item.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Road", "position": [0, -0.5, 100], "components": [{"type": "BoxCollider", "size": [12, 1, 400]}]},
  {"template": "Runner"},
  {"template": "Rock", "name": "first", "position": [0, 1.1, 3.6]}
]})";

// Builds a complete content folder in the temporary directory, with the shipped runner template
// and materials beside a hand-written item, level and build list, and loads it through the real
// content loader.
struct RunnerTemplate : ::testing::Test, test::RunnerWorld {
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("runner_template_" + std::to_string(::getpid()));
  Registry registry;
  Content content;

  RunnerTemplate() {
    InstallUi(world);
    const fs::path source = CHAINRUN_CONTENT_DIR;
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    fs::copy_file(source / "templates" / "runner.json", dir / "templates" / "runner.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "templates" / "rock.json") << kRock;
    std::ofstream(dir / "scenes" / "level.json") << kLevel;
    fs::copy_file(source / "materials.json", dir / "materials.json");
    std::ofstream(dir / "sprites.json") << "{}";
    std::ofstream(dir / "build.json")
        << R"({"scenes": ["scenes/level.json"], "templates": ["templates"],)"
        << R"( "materials": "materials.json", "sprites": "sprites.json"})";
    // The loader looks component types up in this registry, so they have to be registered before
    // Load reads the templates.
    RegisterServiceComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
    RegisterRunnerItemComponents(registry);
    RegisterRunnerFinishComponents(registry);
    RegisterRunnerPlayerComponents(registry);
  }
  ~RunnerTemplate() override { fs::remove_all(dir); }

  // Errors are added as non-fatal failures, so one run lists them all. Those from building the
  // scene are known only after LoadSceneNow, which is why there are two loops.
  void Load() {
    std::vector<ContentError> errors;
    content.Load(dir.string(), registry, world.assets(), errors);
    for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
    world.SetSceneSource(&content);
    world.LoadSceneNow(0);
    for (const ContentError& e : content.buildErrors()) ADD_FAILURE() << e.ToString();
  }
};

TEST_F(RunnerTemplate, WaitsForTheTapWithTheStartingItemJoinedThenRuns) {
  Load();
  GameObject* mover = world.Find("Runner");
  ASSERT_NE(mover, nullptr);
  auto* swerve = mover->GetComponent<SwerveInput>();
  auto* runner = world.FindFirst<PlayerX>();
  auto* chain = world.FindWithTag("Player")->GetComponent<MainPlatformManager>();
  GameObject* lead = mover->FindChild("LeadItem");
  ASSERT_TRUE(swerve && runner && chain && lead);
  EXPECT_FALSE(swerve->enabled());
  EXPECT_TRUE(runner->Etiket);
  EXPECT_TRUE(lead->GetComponent<Stackable>()->isPlayer);
  EXPECT_FALSE(runner->GetComponent<FinishTap>()->enabled());

  // Long enough for the item to join and for the label to finish its 10-frame count to "$ 1".
  Frames(15);
  // Found under its new name. The level called it "first", so finding it already proves the
  // rename.
  GameObject* first = world.Find("Stackable");
  ASSERT_NE(first, nullptr) << "the starting item joins and is renamed";
  ASSERT_EQ(chain->IndexOf(*first), 1);
  EXPECT_FALSE(first->FindChild("Stages")->GetComponent<Spin>()->enabled());
  EXPECT_EQ(runner->Etiket->text(), "$ 1");
  // Taken before the start event, so the checks below measure the run alone.
  const Vec3 before = mover->position();

  UIManager::OnStart(world).Raise();
  Frames(50);
  EXPECT_TRUE(first->FindChild("Stages")->GetComponent<Spin>()->enabled());
  // 50 frames are 1 s, so the template's forward speed has to come out at about 15 units a second.
  EXPECT_NEAR(mover->position().z - before.z, 15.0f, 0.5f);
  EXPECT_NEAR(mover->position().y, before.y, 0.1f) << "standing on the road";
  // The item holds its 3-unit spacing from the chain's owner while both are moving.
  EXPECT_NEAR(first->position().z - chain->gameObject().position().z, 3.0f, 1e-3f);
  EXPECT_EQ(chain->IndexOf(*first), 1);
}

}  // namespace
}  // namespace cr

// The launch scene and the level skeleton as written in the content folder: they load without
// a problem and play through from the start screen to the second level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/economy_components.h"
#include "economy/money_manager.h"
#include "economy/upgrade_system_manager.h"
#include "frame/dev_success_key.h"
#include "frame/frame_components.h"
#include "frame/frame_test_support.h"
#include "frame/key.h"
#include "frame/level_scenes.h"
#include "frame/tutorial_manager.h"
#include "frame/tutorial_types.h"
#include "platform/content.h"
#include "platform/services.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// A content folder holding only the frame's own files from the real content folder, so kinds
// of other subsystems are not needed to load it.
class FrameContent : public ::testing::Test {
 protected:
  // The folder name carries the process id, so two test runs at the same time don't share a
  // folder. Leftovers under that name are deleted first, and the subfolders must exist before the
  // copying because copy_file doesn't create them.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chainrun_frame_content_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    const fs::path source = CHAINRUN_CONTENT_DIR;
    for (const char* file : {"materials.json", "sprites.json", "scenes/launch.json", "scenes/level_skeleton.json",
                             "templates/coin.json", "templates/wallet.json", "templates/tutorials.json",
                             "templates/upgrade_panel.json", "templates/level_canvas.json", "templates/sound_toggle.json"})
      fs::copy_file(source / file, dir_ / file);
    // The skeleton is listed twice so that there is a scene 1 and a scene 2, which lets a win in
    // the first level lead somewhere. The unnamed stream is destroyed at the end of the statement,
    // so the file is written out and closed before Load reads it.
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["scenes/launch.json", "scenes/level_skeleton.json",
        "scenes/level_skeleton.json"], "templates": ["templates"], "materials": "materials.json",
        "sprites": "sprites.json"})";
    // Load hands this registry to the content loader, so the component kinds are registered before
    // a test body runs.
    RegisterUiComponents(registry_);
    RegisterServiceComponents(registry_);
    RegisterFrameComponents(registry_);
    RegisterEconomyComponents(registry_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns void because the ASSERT macros leave the function with a plain return. They end this
  // helper, not the test that called it.
  void Load(World& world) {
    InstallUi(world);
    InstallServices(world);
    std::vector<ContentError> errors;
    ASSERT_TRUE(content_.Load(dir_.string(), registry_, world.assets(), errors)) << Describe(errors);
    world.SetSceneSource(&content_);
    world.LoadSceneNow(0);
    // Problems come from two places: reading the folder fills `errors`, while building objects
    // fills buildErrors(). The second list is checked after the launch scene has been built and
    // has run for a frame.
    test::RunFrames(world, 1);
    ASSERT_TRUE(content_.buildErrors().empty()) << Describe(content_.buildErrors());
  }
  static std::string Describe(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
  }

  fs::path dir_;
  Registry registry_;
  // The world keeps a pointer to this member. Each test declares its World as a local of the body,
  // so the world is gone before the fixture and its content are.
  Content content_;
};

TEST_F(FrameContent, EveryTemplateCopiesWithoutAProblem) {
  World world;
  Load(world);
  for (const char* name : {"Coin", "Wallet", "Tutorials", "UpgradePanel", "LevelCanvas"}) {
    const Prefab* prefab = world.FindPrefab(name);
    ASSERT_NE(prefab, nullptr) << name;
    // The ASSERT above ends the test on a missing template, so the pointer is not null here.
    world.Instantiate(*prefab);
  }
  // Load looked at this list before the copies existed, so it is read again once all five have
  // been made.
  EXPECT_TRUE(content_.buildErrors().empty()) << Describe(content_.buildErrors());
}

TEST_F(FrameContent, PlaysFromTheStartScreenToTheSecondLevel) {
  WorldConfig config;
  // The win further down comes from the "s" key, which does nothing unless the world was created
  // with development keys. The config therefore has to be filled in before the World is
  // constructed.
  config.developmentKeys = true;
  World world(config);
  test::Finger finger(world);
  Load(world);
  EXPECT_EQ(test::LevelText(world), "LVL 1");
  finger.Tap();
  // The tap doesn't have to change the scene in the same frame; a second of game time is allowed
  // for it.
  test::RunSeconds(world, 1);
  ASSERT_EQ(world.sceneIndex(), 1);
  test::RunFrames(world, 1);
  // The level was built after Load made its check, so its own build problems would show up here
  // first.
  ASSERT_TRUE(content_.buildErrors().empty()) << Describe(content_.buildErrors());

  // The skeleton's make-up.
  ASSERT_NE(UIBaseManager::Instance(world), nullptr);
  GameObject& canvas = UIBaseManager::Instance(world)->gameObject();
  for (const char* name : {"FullscreenButton", "FullscreenFail", "FullscreenSuccess", "LevelBar"})
    EXPECT_NE(canvas.FindChild(name), nullptr) << name;
  ASSERT_NE(MoneyManager::Instance(world), nullptr);
  // All 300 coins are waiting, so the pool was filled and nothing is flying at the start of the
  // level.
  EXPECT_EQ(MoneyManager::Instance(world)->idleCoins(), 300);
  TutorialManager* tutorials = TutorialManager::Instance(world);
  ASSERT_NE(tutorials, nullptr);
  for (std::string_view panel : {TutorialTypes::TapAndHold, TutorialTypes::TapTap, TutorialTypes::Swerve,
                                 TutorialTypes::DragAndMove, TutorialTypes::SlideLeft, TutorialTypes::SlideRight})
    EXPECT_NE(tutorials->gameObject().FindChild(panel), nullptr) << panel;
  EXPECT_NE(world.FindFirst<LogManager>(), nullptr);
  EXPECT_NE(world.FindFirst<CurrentGameState>(), nullptr);
  // World::Find passes over inactive objects, so these lines check which buttons are showing: the
  // first two are, a third is not. FindChild, used on the canvas above, also reaches hidden
  // children.
  EXPECT_NE(world.Find("Upgrade1"), nullptr);
  EXPECT_NE(world.Find("Upgrade2"), nullptr);
  EXPECT_EQ(world.Find("Upgrade3"), nullptr);

  finger.Tap();  // start, in the middle of the screen
  EXPECT_EQ(world.FindFirst<CurrentGameState>()->state, GameState::Play);
  EXPECT_EQ(world.Find("Upgrade1"), nullptr) << "the start tap closes the upgrade buttons";
  finger.Key("s");
  // FindChild already found this screen under the canvas before the win. Finding it through the
  // world now means that it has become active.
  ASSERT_NE(world.Find("FullscreenSuccess"), nullptr);
  finger.Tap({270.0f, 360.0f});  // the continue button
  test::RunSeconds(world, 1);
  // The launch scene is index 0, so the second level is index 2. The stored level number has moved
  // from 1 to 2 as well, and the label is read a frame later from the new scene.
  EXPECT_EQ(world.sceneIndex(), 2);
  EXPECT_EQ(world.store().GetInt(Key::Level, 0), 2);
  test::RunFrames(world, 1);
  EXPECT_EQ(test::LevelText(world), "LVL 2");
}

TEST(DevSuccessKey, WinsOnSOnlyWhenSwitchedOnInADevelopmentWorld) {
  struct Case {
    bool developmentKeys;
    bool successOnKey;
  };
  // The win needs both switches: the first case shows the success screen, and the other two each
  // lack one switch and must not. A new world for each case keeps an earlier win from leaking into
  // the next.
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << "development " << c.developmentKeys << ", on " << c.successOnKey);
    WorldConfig config;
    config.developmentKeys = c.developmentKeys;
    World world(config);
    InstallUi(world);
    test::Finger finger(world);
    test::BuildLevelScene(world);
    world.CreateObject("DevShortcuts").AddComponent<DevSuccessKey>().successOnKey = c.successOnKey;
    test::RunFrames(world, 1);
    // Another key must do nothing, even in the case where both switches are on.
    finger.Key("x");
    EXPECT_EQ(world.Find("FullscreenSuccess"), nullptr);
    finger.Key("s");
    EXPECT_EQ(world.Find("FullscreenSuccess") != nullptr, c.developmentKeys && c.successOnKey);
  }
}

}  // namespace
}  // namespace cr

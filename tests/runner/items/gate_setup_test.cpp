// Gate and machine set-up as the level editor leaves it: the game's own gate template placed in
// small scenes, with the edit hooks run by the loader and the colour roads' start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame_components.h"
#include "frame/transform_door_manager.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "runner/items/color_changer_machine.h"
#include "runner/items/color_changer_road.h"
#include "runner/items/interaction_object_door.h"
#include "runner/items/runner_item_components.h"
#include "runner/player/runner_player_components.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// Order counts here: entry i is the type whose model must be child i of the gate template, so
// "Went", entry 6, is expected to show child 6.
constexpr const char* kGateTypes[] = {"ColorChanger",   "Pressing",  "Punching", "SellMachine",
                                      "Engel_3Bacakli", "Engel_Saw", "Went"};

// Each test gets a throwaway content folder with the real runner templates and one scene file.
// SetUp fills the folder and registers the components, LoadScene writes and starts the scene, and
// the test then reads world_ by object name and child index.
class GateSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // in one process reuse the path, which is why it is emptied first.
    dir_ = fs::temp_directory_path() / ("chainrun_gates_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    const fs::path source = CHAINRUN_CONTENT_DIR;
    fs::copy_file(source / "materials.json", dir_ / "materials.json");
    fs::copy_file(source / "sprites.json", dir_ / "sprites.json");
    fs::copy(source / "templates" / "runner", dir_ / "templates" / "runner", fs::copy_options::recursive);
    // Only one scene is listed, so LoadScene can load it as index 0. LoadScene also writes the
    // scene file, which does not exist yet at this point.
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["scenes/gates.json"], "templates": ["templates"],
        "materials": "materials.json", "sprites": "sprites.json"})";
    RegisterPhysicsComponents(registry_);
    RegisterServiceComponents(registry_);
    RegisterUiComponents(registry_);
    RegisterFrameComponents(registry_);
    RegisterRunnerPlayerComponents(registry_);
    RegisterRunnerItemComponents(registry_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Loads a scene of these root objects (JSON list items without the brackets) and runs one
  /// frame, so scene starts have run.
  void LoadScene(const std::string& objects) {
    std::ofstream(dir_ / "scenes" / "gates.json") << "{\"objects\": [" << objects << "]}";
    InstallPhysics(world_);
    InstallServices(world_);
    InstallUi(world_);
    std::vector<ContentError> errors;
    ASSERT_TRUE(content_.Load(dir_.string(), registry_, world_.assets(), errors)) << Describe(errors);
    world_.SetSceneSource(&content_);
    world_.LoadSceneNow(0);
    world_.Step(1.0f / 64.0f);
    // Load's own error list is checked above. This second list is read after the frame, so
    // problems noted while the scene was being built fail the test too.
    ASSERT_TRUE(content_.buildErrors().empty()) << Describe(content_.buildErrors());
  }
  static std::string Describe(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
  }
  // Reads each direct child's own flag, whatever the state of its parents, and returns indexes in
  // child order. An object showing only its third child gives {2}; one showing nothing gives an
  // empty list.
  static std::vector<int> ActiveChildren(const GameObject& object) {
    std::vector<int> active;
    for (int i = 0; i < object.childCount(); ++i)
      if (object.GetChild(i)->activeSelf()) active.push_back(i);
    return active;
  }
  GameObject& Object(const char* name) const {
    GameObject* found = world_.Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  fs::path dir_;
  Registry registry_;
  Content content_;
  // Declared last so that it is destroyed first, while the content_ it uses as its scene source
  // still exists.
  World world_;
};

TEST_F(GateSetupTest, EachGateShowsOnlyTheModelOfItsType) {
  std::string gates;
  for (int i = 0; i < 7; ++i)
    gates += std::string(i ? "," : "") + R"({"template": "Gate", "name": "Gate)" + std::to_string(i) +
             R"(", "components": [{"InteractionObjectDoor": {"type": ")" + kGateTypes[i] + R"("}}]})";
  LoadScene(gates);
  for (int i = 0; i < 7; ++i) {
    const GameObject& gate = Object(("Gate" + std::to_string(i)).c_str());
    EXPECT_EQ(ActiveChildren(gate), std::vector<int>{i}) << kGateTypes[i];
  }
}

// Goes from the last model to the first, so the edit must both hide child 6 and show child 0.
// OnValidate is called by hand because the type changes after loading.
TEST_F(GateSetupTest, EditingTheTypeSwitchesTheModel) {
  LoadScene(R"({"template": "Gate", "components": [{"InteractionObjectDoor": {"type": "Went"}}]})");
  GameObject& gate = Object("Gate");
  ASSERT_EQ(ActiveChildren(gate), std::vector<int>{6});
  auto* door = gate.GetComponent<InteractionObjectDoor>();
  door->type = InteractionObjectDoor::TransformType::ColorChanger;
  door->OnValidate();
  EXPECT_EQ(ActiveChildren(gate), std::vector<int>{0});
  EXPECT_EQ(door->PriceIfItIsAvailable, 2);
}

TEST_F(GateSetupTest, ExtraChildrenOfAGateStayHidden) {
  LoadScene(R"({"template": "Gate", "components": [{"InteractionObjectDoor": {"type": "Pressing"}}],
                "children": [{"name": "Decoration"}]})");
  EXPECT_EQ(ActiveChildren(Object("Gate")), std::vector<int>{1});
}

// A type matches when its name occurs inside a model's name: "Pressing" is found in "Pressing" and
// "BigPressingMachine", so children 0 and 1 show, while "PaintingMachine" fits child 2 alone.
TEST_F(GateSetupTest, ModelSelectorMatchesPartsOfNames) {
  LoadScene(R"({"name": "Selector", "components": [{"TransformDoorManager": {"type": "Pressing",
                  "models": ["./Pressing", "./BigPressingMachine", "./PaintingMachine", "./Wheel"]}}],
                "children": [{"name": "Pressing"}, {"name": "BigPressingMachine"}, {"name": "PaintingMachine"},
                             {"name": "Wheel"}]})");
  GameObject& selector = Object("Selector");
  EXPECT_EQ(ActiveChildren(selector), (std::vector<int>{0, 1}));
  auto* models = selector.GetComponent<TransformDoorManager>();
  models->type = TransformDoorManager::TransformType::BallPiercing;
  models->OnValidate();
  // No model name contains "BallPiercing", so everything is hidden instead of the previous choice
  // staying up.
  EXPECT_TRUE(ActiveChildren(selector).empty());
  models->type = TransformDoorManager::TransformType::PaintingMachine;
  models->OnValidate();
  EXPECT_EQ(ActiveChildren(selector), std::vector<int>{2});
}

// A bath is named after its colour's index in WaterMaterials, counted from 0: Benekli_Blue is
// entry 7 and Duz_Yellow entry 2. Road1 turns its left side off, yet that hidden bath must still
// get its name and water.
TEST_F(GateSetupTest, ColourRoadNamesAndColoursBothBathsShownOrNot) {
  LoadScene(R"({"name": "Effects", "components": [{"type": "GManager", "WaterMaterials":
                  ["Water_Duz_Red", "Water_Duz_Blue", "Water_Duz_Yellow", "Water_Duz_Green", "Water_Duz_Orange",
                   "Water_Duz_Purple", "Water_Benekli_Red", "Water_Benekli_Blue"]}]},
               {"template": "Gate", "name": "Road1", "children": [{"name": "ColorRoad", "components": [
                  {"type": "ColorChangerRoad", "HasLeftSide": false, "LeftColor": "Benekli_Blue",
                   "RightColor": "Duz_Yellow"}]}]},
               {"template": "Gate", "name": "Road2", "children": [{"name": "ColorRoad", "components": [
                  {"type": "ColorChangerRoad", "LeftColor": "Duz_Blue", "RightColor": "Duz_Blue"}]}]})");
  // The scene entry lists no baths, so the two children read here come from the template: an entry
  // named like a template child extends that child.
  const GameObject& first = *Object("Road1").GetChild(0);
  EXPECT_EQ(ActiveChildren(first), std::vector<int>{1});
  EXPECT_EQ(first.GetChild(0)->name(), "7");
  EXPECT_EQ(first.GetChild(1)->name(), "2");
  const auto water = [](const GameObject& bath) {
    return bath.FindChild("Plane")->GetComponent<MeshRenderer>()->material().get()->name;
  };
  EXPECT_EQ(water(*first.GetChild(0)), "Water_Benekli_Blue");
  EXPECT_EQ(water(*first.GetChild(1)), "Water_Duz_Yellow");
  EXPECT_EQ(ColorChangerRoad::BathColour(*first.GetChild(0)), 7);

  // Two baths of one colour share the name "1", so they are told apart by index and not by name.
  const GameObject& second = *Object("Road2").GetChild(0);
  EXPECT_EQ(ActiveChildren(second), (std::vector<int>{0, 1}));
  EXPECT_EQ(second.GetChild(0)->name(), "1");
  EXPECT_EQ(second.GetChild(1)->name(), "1");
}

// Both waterfalls are inactive in the scene, so one that shows was switched on by the machine.
TEST_F(GateSetupTest, ColourMachineShowsTheChosenWaterfallOnly) {
  LoadScene(R"({"name": "Machine", "components": [{"type": "ColorChangerMachine", "Color": "Blue"}],
                "children": [{"name": "waterfall", "children": [{"name": "Red", "active": false},
                                                                {"name": "Blue", "active": false}]}]})");
  GameObject& waterfalls = *Object("Machine").FindChild("waterfall");
  EXPECT_EQ(ActiveChildren(waterfalls), std::vector<int>{1});
  auto* machine = Object("Machine").GetComponent<ColorChangerMachine>();
  machine->Color = ColorChangerMachine::TransformType::Red;
  machine->OnValidate();
  // The other waterfalls are left as they are.
  EXPECT_EQ(ActiveChildren(waterfalls), (std::vector<int>{0, 1}));
}

TEST_F(GateSetupTest, EveryRunnerTemplateCopiesWithoutAProblem) {
  LoadScene(R"({"name": "Empty"})");
  for (const char* name : {"Rock", "RockBallCollider", "Gate", "obs", "PlayerFinishLine", "FinishLineDead",
                           "SmokeVFX", "PunchinStoneVFX", "ConfettiVFX", "PlusText"}) {
    const Prefab* prefab = world_.FindPrefab(name);
    ASSERT_NE(prefab, nullptr) << name;
    world_.Instantiate(*prefab);
  }
  // LoadScene checked the list before any copy existed, so the copies get a frame of their own and
  // the list is read again.
  world_.Step(1.0f / 64.0f);
  EXPECT_TRUE(content_.buildErrors().empty()) << Describe(content_.buildErrors());
}

}  // namespace
}  // namespace cr

// The services' components written in content files: every kind loads through the real content
// loader and behaves as placed, and mistakes in the services' own field types are reported with
// their place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/constraint.h"
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/spin.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// Writes small JSON files to a temporary folder, loads them with the real loader and registry, and
// then steps the world to see the components work. SetUp() registers the component types and
// writes the files that stay the same, and Load() adds the scene under test. Load() returns its
// errors instead of failing, so a test can demand none or look for particular ones. Tests of good
// content check that list before they look up objects, since a failed load leaves the scene out.
class ServiceContentTest : public ServicesTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() / (std::string("chainrun_services_") + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier run with the same id may have left behind, so old files cannot be
    // loaded.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "templates");
    // Must come before any Load(), because the loader looks up component types in this registry.
    RegisterServiceComponents(registry_);
    // Names the other files by paths relative to the folder. The scene file it lists does not
    // exist yet; Load() writes it.
    Write("build.json", R"({"scenes": ["level.json"], "templates": ["templates"],
                            "materials": "materials.json", "sprites": "sprites.json"})");
    Write("materials.json", R"({"Red": {"color": "#FF0000"}, "Blue": {"color": "#0000FF"}})");
    Write("sprites.json", "{}");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and the
  // loader can read it right away.
  void Write(const std::string& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }

  /// Loads a scene made of these root objects; returns the load errors.
  std::vector<ContentError> Load(const std::string& objects) {
    // The argument is the inside of the array: objects separated by commas, without the brackets.
    Write("level.json", "{\"objects\": [" + objects + "]}");
    std::vector<ContentError> errors;
    // The world gets the scene only when loading succeeds. Scene 0 is the first entry of the list
    // in build.json, which is the file just written.
    if (content_.Load(dir_.string(), registry_, world.assets(), errors)) {
      world.SetSceneSource(&content_);
      world.LoadSceneNow(0);
    }
    return errors;
  }

  // Joins the errors one per line, for failure messages and for searching. No errors give an empty
  // string.
  static std::string Describe(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
  }

  std::filesystem::path dir_;
  Registry registry_;
  Content content_;
};

// The axes leave out x, so the item keeps its own 2. Its y of 5 is replaced by the owner's 0, and
// z becomes 10 + 3 = 13. The source is given by name and resolved to the object.
TEST_F(ServiceContentTest, ConstraintSourcesOffsetsAndAxesFromTheFile) {
  const auto errors = Load(R"({"name": "Owner", "position": [0, 0, 10]},
      {"name": "Item", "position": [2, 5, 0], "components": [{"type": "ParentConstraint", "translationAxis": "YZ",
        "sources": [{"source": "Owner", "weight": 1}], "translationOffsets": [[0, 0, 3]]}]})");
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  RunFrames(1);
  EXPECT_TRUE(Near(world.Find("Item")->position(), {2, 0, 13}));
  EXPECT_EQ(world.Find("Item")->GetComponent<ParentConstraint>()->GetRotationOffset(0), Vec3(0.0f))
      << "offsets the file leaves out are zero";
}

// The transition from "*" applies in whichever state the animator is, so setting the bool is
// enough to start the opening clip. Track paths are relative to the animator's object, as in
// Lid/Light.
TEST_F(ServiceContentTest, AnimatorClipsFromTheFile) {
  const auto errors = Load(R"({"name": "SellMachine", "components": [{"type": "Animator",
      "bools": [{"name": "open", "value": false}],
      "states": [
        {"name": "SellMachine_Close", "tracks": [{"path": "Lid", "property": "localRotation", "keys": [[0, 0, 0, 0]]}]},
        {"name": "SellMachine", "tracks": [
          {"path": "Lid", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.5, -90, 0, 0]]},
          {"path": "Lid/Light", "property": "active", "keys": [[0, false], [0.25, true]]}]}],
      "transitions": [{"from": "*", "to": "SellMachine", "parameter": "open", "value": true}]}],
      "children": [{"name": "Lid", "children": [{"name": "Light", "active": false}]}]})");
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  auto* animator = world.Find("SellMachine")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(animator->states.size(), 2u);
  EXPECT_FLOAT_EQ(animator->states[1].length, 0.5f) << "without a length, the last key's time";

  animator->SetBool("open", true);
  // 16 frames are 0.25 s, half of the clip's 0.5 s, so the lid has turned by -45 degrees. Euler
  // angles are read back from 0 to 360, hence 315. The light's key at 0.25 already counts at that
  // exact time.
  RunFrames(16);
  EXPECT_EQ(animator->currentState(), "SellMachine");
  GameObject* lid = world.Find("Lid");
  EXPECT_NEAR(lid->localEulerAngles().x, 360.0f - 45.0f, 1e-2f);
  EXPECT_TRUE(lid->FindChild("Light")->activeSelf());
}

TEST_F(ServiceContentTest, CamerasRenderersLightsEffectsAndSpinsFromTheFile) {
  const auto errors = Load(R"({"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Runner", "position": [0, 0, 20]},
      {"name": "CM vcam_Finish", "components": [{"type": "VirtualCamera", "priority": 15, "follow": "Runner",
        "followOffset": [0, 10, -12], "blendTime": 1}]},
      {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "materials": ["Red", "Blue"]},
        {"type": "Spin", "speed": 400, "axis": [1, 0, 0]},
        {"type": "ParticleEffect", "count": 5, "playOnAwake": false, "destroyWhenDone": true}]},
      {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "DirectionalLight", "intensity": 1.5}]})");
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  // One frame is enough in spite of the blend time of 1, because the first live camera is cut to.
  // It follows the runner at z = 20 with -12, which gives 8, at a height of 10.
  RunFrames(1);
  auto* vcam = world.Find("CM vcam_Finish")->GetComponent<VirtualCamera>();
  EXPECT_EQ(vcam->priority(), 15);
  EXPECT_EQ(world.GetSystem<CameraDirector>()->liveCamera(), vcam);
  EXPECT_TRUE(Near(world.Find("Main Camera")->position(), {0, 10, 8}));
  EXPECT_FLOAT_EQ(Camera::Main(world)->fieldOfView, 50.0f);

  auto* renderer = world.Find("Ball")->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->mesh, Mesh::Sphere);
  ASSERT_EQ(renderer->materials.size(), 2u);
  EXPECT_EQ(renderer->material().get()->name, "Red");
  // Replaces the first slot, the same one material() reads.
  renderer->SetMaterial({world.assets().FindMaterial("Blue")});
  EXPECT_EQ(renderer->materials[0].get()->name, "Blue");

  EXPECT_FLOAT_EQ(world.Find("Ball")->GetComponent<Spin>()->speed, 400.0f);
  EXPECT_FALSE(world.Find("Ball")->GetComponent<ParticleEffect>()->isPlaying());
  // The light shines along its object's forward, so the file's rotation applied to the forward
  // vector must give the same direction.
  EXPECT_TRUE(Near(world.Find("Sun")->GetComponent<DirectionalLight>()->direction(),
                   EulerToQuat({50, 0, 0}) * kForward));
  // Reads a field by its component type and field name through the registry, which checks that the
  // value from the file can also be read back as JSON.
  EXPECT_EQ(ProbeField(world, registry_, "VirtualCamera.priority"), nlohmann::json(15));
}

// Puts several mistakes into one object and expects all of them from a single load, so reading
// must go on after the first. They are an unknown axis letter, an unknown property, a key that is
// no list, key times going from 0.5 back to 0.25, and a transition without a target.
TEST_F(ServiceContentTest, MistakesInServiceFieldsAreReportedWithTheirPlace) {
  const auto errors = Load(R"({"name": "Item", "components": [
      {"type": "ParentConstraint", "rotationAxis": "XQ"},
      {"type": "Animator", "states": [{"name": "Open", "tracks": [
        {"property": "scale", "keys": [[0, 1, 1, 1]]},
        {"property": "localScale", "keys": [[0.5, 1, 1, 1], [0.25, 2, 2, 2], 7]}]}],
        "transitions": [{"parameter": "open"}]}]})");
  const std::string all = Describe(errors);
  // The message has to name the component and the field, so that whoever edits the file can find
  // the place.
  EXPECT_NE(all.find("ParentConstraint.rotationAxis: unknown axis 'Q'"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown value 'scale'"), std::string::npos) << all;
  EXPECT_NE(all.find("expected a key [time, x, y, z] or [time, on]"), std::string::npos) << all;
  EXPECT_NE(all.find("times must not decrease"), std::string::npos) << all;
  EXPECT_NE(all.find("a transition needs a \"to\" state"), std::string::npos) << all;
}

}  // namespace
}  // namespace cr::test

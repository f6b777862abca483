// Haptic presets: the shortcuts' presets, no manager needed, and the manager's survival.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/haptic_manager.h"
#include "frame/vibrations.h"
#include "frame_test_support.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

// Checks which presets reach the world's haptics log and that a HapticManager outlives a scene
// change. The shortcuts are called in worlds that hold no manager, so they must reach the haptics
// through the world alone.
TEST(Vibrations, EachShortcutPlaysItsPresetOnceWithoutAManager) {
  const std::vector<std::pair<void (*)(World&), HapticType>> cases = {
      {&Vibrations::Selection, HapticType::Selection},  {&Vibrations::Succes, HapticType::Success},
      {&Vibrations::Warning, HapticType::Warning},      {&Vibrations::Failure, HapticType::Failure},
      {&Vibrations::Light, HapticType::LightImpact},    {&Vibrations::Medium, HapticType::MediumImpact},
      {&Vibrations::Heavy, HapticType::HeavyImpact},    {&Vibrations::Rigid, HapticType::RigidImpact},
      {&Vibrations::Soft, HapticType::SoftImpact},
  };
  for (const auto& [shortcut, preset] : cases) {
    // A new world per case keeps the log empty beforehand, so entry 0 belongs to this shortcut.
    World world;
    shortcut(world);
    ASSERT_EQ(world.haptics().played().size(), 1u);
    EXPECT_EQ(world.haptics().played()[0].type, preset);
  }
}

TEST(HapticManager, SurvivesSceneLoads) {
  World world;
  test::CodeScenes scenes({
      [](World& w) { w.CreateObject("HapticManager").AddComponent<HapticManager>(); },
      [](World& w) { w.CreateObject("level"); },
  });
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  // The Ref turns false once its object is destroyed, so it can be tested after the load.
  Ref<HapticManager> manager = world.FindFirst<HapticManager>();
  world.LoadScene(1);
  test::RunFrames(world, 1);
  EXPECT_TRUE(manager);
  // Finding the second scene's object proves the load happened; otherwise survival would show
  // nothing.
  EXPECT_NE(world.Find("level"), nullptr);
}

}  // namespace
}  // namespace cr

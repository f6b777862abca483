// Singleton lookup: none without the kind, the new scene's instance after a load, kinds apart.
#include <gtest/gtest.h>

#include "frame/level_editor.h"
#include "frame/tutorial_manager.h"
#include "frame_test_support.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

// Looks up managers by kind in worlds where the object is missing, added late, replaced by a scene
// load or switched off. Lookups are repeated around each change, so a remembered result that no
// longer holds would show up as a wrong pointer.
TEST(Singleton, SceneWithoutTheKindYieldsNoneEveryTime) {
  World world;
  world.CreateObject("other");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TutorialManager::Instance(world), nullptr);
  // Added later, it is found by the next lookup: a failed search is not remembered for good.
  auto& manager = world.CreateObject("overlay").AddComponent<TutorialManager>();
  EXPECT_EQ(TutorialManager::Instance(world), &manager);
}

TEST(Singleton, AfterASceneLoadYieldsTheNewScenesInstance) {
  World world;
  // Filled by the builders as their scenes load; a Ref turns false when its component is
  // destroyed, which shows that the old instance is gone.
  Ref<TutorialManager> built[2];
  test::CodeScenes scenes({
      [&](World& w) { built[0] = &w.CreateObject("overlay").AddComponent<TutorialManager>(); },
      [&](World& w) { built[1] = &w.CreateObject("overlay").AddComponent<TutorialManager>(); },
      [](World& w) { w.CreateObject("no overlay here"); },
  });
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  // This lookup comes before the load on purpose: it gives the singleton an instance to remember,
  // which the next scene must replace.
  ASSERT_EQ(TutorialManager::Instance(world), built[0].get());

  world.LoadScene(1);
  test::RunFrames(world, 1);
  EXPECT_FALSE(built[0]);
  EXPECT_EQ(TutorialManager::Instance(world), built[1].get());

  world.LoadScene(2);
  test::RunFrames(world, 1);
  // The third scene has no overlay, so the second scene's instance must not be returned.
  EXPECT_EQ(TutorialManager::Instance(world), nullptr);
}

TEST(Singleton, InactiveObjectsAreNotFoundAndKindsShareNothing) {
  World world;
  GameObject& hidden = world.CreateObject("overlay");
  auto& manager = hidden.AddComponent<TutorialManager>();
  hidden.SetActive(false);
  EXPECT_EQ(TutorialManager::Instance(world), nullptr);
  hidden.SetActive(true);
  // The failed search while the object was inactive does not block this one.
  EXPECT_EQ(TutorialManager::Instance(world), &manager);
  // Asked after the other kind has been found, so a slot shared between kinds would return
  // something here.
  EXPECT_EQ(LevelEditor::Instance(world), nullptr);
}

TEST(Singleton, WorldsKeepTheirOwnInstances) {
  World a;
  World b;
  auto& inA = a.CreateObject("overlay").AddComponent<TutorialManager>();
  EXPECT_EQ(TutorialManager::Instance(a), &inA);
  // The first world's instance has already been looked up, so one remembered across worlds would
  // appear here.
  EXPECT_EQ(TutorialManager::Instance(b), nullptr);
}

}  // namespace
}  // namespace cr
